#pragma once

// The catalogue of the requests a client makes of its back-end, each declared
// once: the name on the wire (wireName), the arguments as typed members (the
// order of the members is the order of a braced initialiser), their JSON form
// (toJson, what the journal writes), and the typed reply (Reply, one accessor
// per field the server answers; NoFields when it answers none). The simulated
// server serves the same names; ServerLink::send takes only these. One header
// per domain of requests.
#include "link/requests/calls.h"
#include "link/requests/chat.h"
#include "link/requests/directory.h"
#include "link/requests/meetings.h"
#include "link/requests/presence.h"
#include "link/requests/services.h"
#include "link/requests/session.h"
#include "link/requests/updates.h"
