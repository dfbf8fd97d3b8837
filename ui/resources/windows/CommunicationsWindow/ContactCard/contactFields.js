.pragma library

// The contact property each field type of a contact card reads and writes,
// and whether its text is saved trimmed.
var properties = [
    "displayName", "firstName", "lastName", "workPhone", "extensionNumber", "mobilePhone",
    "homePhone", "street", "city", "postalCode", "country", "email", "jid", "conferenceNumber",
    "conferencePin1", "conferencePin2", "webAddress", "title", "department", "hiraganaFirstName",
    "hiraganaLastName", "region", "location", "yahooID", "pager", "qlUserID", "groupID"
];

var trimmed = [3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 23, 24, 25];

// Work, extension, mobile and personal phone, in the order of emphasis.
var phoneTypes = [3, 4, 5, 6];

function propertyOf(type) {
    return type >= 0 && type < properties.length ? properties[type] : "";
}

function read(contact, type) {
    var name = propertyOf(type);
    var value = !!contact && name !== "" ? contact[name] : "";
    return value === undefined || value === null ? "" : String(value);
}

// A property the contact does not have is left alone.
function write(contact, type, text) {
    var name = propertyOf(type);
    if (!contact || name === "" || !(name in contact))
        return;
    var value = trimmed.indexOf(type) >= 0 ? text.trim() : text;
    if (contact[name] !== value)
        contact[name] = value;
}

// Carriage returns go, line feeds become blanks: a field keeps one line.
function singleLine(text) {
    return text.replace(/\r/g, "").replace(/\n/g, " ");
}
