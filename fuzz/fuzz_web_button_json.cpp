// The links of a web button as the server configures them (JSON): whatever
// the text, the reader gives groups whose links are all the array's entries,
// and the model of the button's menu shows one heading per group and one row
// per link, which expand and collapse without reaching outside its rows.
#include "services/web_button_link_reader.h"

#include "kelvo/models/web_button_groups.h"
#include "kelvo/services/web_button_link.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

#include <cstddef>
#include <cstdint>

using Kelvo::Models::WebButtonGroups;

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The model's index checks warn of every row outside it, as the loop
// below asks for them on purpose.
void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{ }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QtMessageHandler previous = qInstallMessageHandler(quiet);
    (void)previous;
    const QString json = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QVector<WebButtonGroups::Group> groups = Kelvo::Services::WebButtonLinkReader::read(json);
    int links = 0;
    for (const WebButtonGroups::Group &group : groups)
        links += group.links.size();
    require(links == QJsonDocument::fromJson(json.toUtf8()).array().size());
    WebButtonGroups model;
    model.setGroups(groups);
    require(model.rowCount() == groups.size() + links);
    const QList<int> roles = model.roleNames().keys();
    for (int row = -1; row <= model.rowCount(); ++row) {
        model.toggleExpanded(row);
        for (const int role : roles)
            model.data(model.index(row), role);
    }
    return 0;
}
