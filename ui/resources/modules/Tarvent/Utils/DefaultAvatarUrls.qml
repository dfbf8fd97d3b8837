pragma Singleton
import QtQuick 2.15

// Addresses of the default pictures served by the avatar image provider.
QtObject {
    readonly property string defaultAvatar: "image://avatars/default/avatar"
    readonly property string defaultSmallAvatar: "image://avatars/default/small"
    readonly property string defaultCallAvatar: "image://avatars/default/call"
    readonly property string defaultSmallCallAvatar: "image://avatars/default/small/call"
    readonly property string defaultGroupAvatar: "image://avatars/default/group"
    readonly property string defaultSmallGroupAvatar: "image://avatars/default/small/group"
    readonly property string defaultSmallPublicRoomAvatar: "image://avatars/default/small/publicroom"
}
