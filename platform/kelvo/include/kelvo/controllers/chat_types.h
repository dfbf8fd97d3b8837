#pragma once

namespace Kelvo {
namespace Controllers {

// The kinds of chat a session can open: a room (GroupChat), broadcasts to a
// contact's list or to chosen people, and an ad-hoc group of chosen people.
namespace ChatType {
enum Value { OneToOne = 0, GroupChat = 1, Broadcast = 2, BroadcastList = 3, AdHocGroupChat = 4 };
}

// Why the server refused to let the user into a room.
namespace ChatError {
enum ChatRoomJoinError {
    NoError = 0,
    PasswordRequired = 1,
    WrongPassword = 2,
    MembersOnly = 3,
    Banned = 4
};
}

} // namespace Controllers
} // namespace Kelvo
