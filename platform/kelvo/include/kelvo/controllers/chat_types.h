#pragma once

namespace Kelvo {
namespace Controllers {

// The kinds of chat a session can open.
namespace ChatType {
enum Value { OneToOne = 0, GroupChat = 1 };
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
