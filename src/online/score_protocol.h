// The score board's wire protocol: what the game's client and the score server (server/) agree
// on. Constants only, no code, so that the server shares nothing else with the game.
//
// Every request goes to kPath with a query "f=<kind>&..." (values percent-encoded):
//   tr  top list               l=count&rand=N     reply "name,score|name,score|..."
//   si  insert a record (S)    n=name&s=score&u=id reply the player's best score
//   mi  insert a record (M)    n&s&u as si         reply as si
//   ls  lowest score           -                   reply "score" ("0" on an empty board)
//   os  overall highest score  -                   reply "score" ("0" on an empty board)
//   hs  a player's best score  u=id                reply "score" ("0" for an unknown player)
//   gr  a player's rank        u=id                reply the 1-based rank ("0" when unranked)
//   cr  row count (POST)       -                   reply the number of rows
//   re  replace a row          n&s&u&r=rank        reply "1" replaced, "0" not that player's row
//   ci  check a player id      u=id                reply "1" when the id has a row, else "0"
// u is the player id times the shared multiplier. Anything malformed gets HTTP 400 and nothing
// is stored.
#pragma once

#include <cstddef>

namespace score_protocol {

constexpr const char* kPath = "/quorvel/leader_android_lbpdo.php";

constexpr const char* kKindTopList = "tr";
constexpr const char* kKindInsertS = "si";
constexpr const char* kKindInsertM = "mi";
constexpr const char* kKindLowest = "ls";
constexpr const char* kKindHighest = "os";
constexpr const char* kKindPlayerHighest = "hs";
constexpr const char* kKindRank = "gr";
constexpr const char* kKindRowCount = "cr";
constexpr const char* kKindReplace = "re";
constexpr const char* kKindCheckId = "ci";

// Rows of a top list are separated by kRowSeparator, a row's fields by kFieldSeparator; neither
// may appear inside a name.
constexpr char kRowSeparator = '|';
constexpr char kFieldSeparator = ',';

// The name an insert carries when the player has none ("KelmarDoe" and, for si, the player id).
constexpr const char* kDefaultName = "KelmarDoe";

// Bounds the server holds every request to.
constexpr size_t kNameMaxChars = 32;       // code points of a cleaned name
constexpr size_t kNameMaxBytes = 256;      // bytes of a name as received, before cleaning
constexpr size_t kScoreMaxDigits = 15;     // whole scores below 10^15 (exact as a double)
constexpr size_t kIdMaxDigits = 16;        // encoded ids below 2^53 (exact as a double)
constexpr long long kIdMax = 9007199254740991LL;  // 2^53 - 1
constexpr int kTopListMax = 100;           // most rows one top list may ask for

// The local server: the game's default address and the server's default port.
constexpr int kDefaultPort = 8642;
constexpr const char* kDefaultAddress = "http://127.0.0.1:8642";

}  // namespace score_protocol
