// The client of our own score-board server (the protocol is in online/score_protocol.h).
//
// One send operation per request kind: it sends the HTTP request and keeps the request's id in
// the calling object's field named after the kind (list, inss, insm, ...). One reply operation
// per kind, which the caller runs in its HTTP reply event (on_http): it compares the reply's id
// with the one it keeps and takes the reply only when they match. Nothing waits, nothing is
// retried, and no error reaches the player.
//
// A caller derives from ScoreBoardCaller (or holds one) and forwards its replies:
//   struct leaderboards : rt::Object<leaderboards>, game::ScoreBoardCaller {
//     void on_alarm(int) override { game::gsGet_List(*this, 10); }
//     void on_http(const rt::HttpReply& r) override {
//       if (game::gsGet_List_Result(*this, r, 10)) tavik_board_show = 1;  // name_list is new
//     }
//   };
//
// A reply is taken only from a completed request answered with HTTP 200; a top list also needs
// a well-formed body (rows of name,score with a whole score). Anything else leaves the caller's
// values as they were, exactly as a reply that never comes.
//
// The server's address and the player-id multiplier are settings: the file scoreboard.ini in the
// storage area (beside the save file), section [scoreboard], keys address and multiplier.
// The same file's section [webboard] holds the hosted score-board service's address and tag id.
#pragma once

#include <string>
#include <vector>

#include "platform/rt.h"

namespace game {

// ---- settings ----
constexpr const char* kScoreBoardConfigFile = "scoreboard.ini";
struct ScoreBoardSettings {
  std::string address;  // scheme and host (and port), no trailing "/"
  double multiplier = 1;
};
// Read from the config file at every call; a missing file, or a value that is no http(s) address
// or no whole multiplier from 1 to 100,000,000, gives the default.
ScoreBoardSettings score_board_settings();
// The build's default multiplier (a build setting shared with the server).
double score_board_default_multiplier();

// The hosted score-board service (off in this build), from the same file, section [webboard]:
// its address (none by default: nothing is sent) and the game's tag id (16 lower-case letters).
constexpr const char* kWebboardDefaultTagId = "kelmarscoreboard";
struct WebboardSettings {
  std::string address;  // scheme and host, no trailing "/"; "" none
  std::string tagid;
};
WebboardSettings webboard_settings();

// ---- the caller's fields ----
struct ScoreBoardCaller {
  // Ids of the pending request of each kind (-1 none). mi and re share insm.
  int list = -1, inss = -1, insm = -1, lowRow = -1, hs = -1, phs = -1, rnk = -1, rowcount = -1,
      idcheck = -1;
  // The top list: name, score, name, score ..., two entries a row, in the server's order.
  std::vector<std::string> name_list;
  // The pieces of the last gsString_Explode.
  std::vector<std::string> brk;
  // The raw replies the insert, replace, lowest-score and id-check operations keep.
  std::string inss_text, insm_text, lowRow_text, idcheck_text;

  // The ids, kept texts and name_list[i] by name, for the caller's reflect().
  void reflect_score_board(rt::Fields& f);
};

// ---- helpers ----
// Splits text on a one-character separator into self.brk (and returns it): every separator ends
// a piece, kept even when empty; the piece after the last separator only when it is not empty.
// "a,,b" gives a, "", b; "a,b," gives a, b; "" gives nothing.
const std::vector<std::string>& gsString_Explode(ScoreBoardCaller& self, const std::string& text,
                                                 char separator);
// A new player id whose product with the multiplier stays below 9^digits (reseeds the generator).
double gsCreate_ID(int digits);
// The name as it may travel: without "|", "," and control characters.
std::string score_name_clean(const std::string& name);
// Percent-encoding of everything but letters, digits and - _ . ~
std::string url_encode(const std::string& text);
// Whether a top-list body is well formed: UTF-8 text without control characters (a line end at
// the very end aside), every row with a name field and a whole score field.
bool score_list_well_formed(const std::string& body);
// The URL of a request: address, path, "?" and the query.
std::string score_board_url(const std::string& query);

// ---- send operations (return nothing; the id goes to the field named) ----
void gsGet_List(ScoreBoardCaller& self, int count);                              // list
void gsInsert_Record_S(ScoreBoardCaller& self, const std::string& name,
                       const std::string& score_text, double player_id);          // inss
void gsInsert_Record_M(ScoreBoardCaller& self, const std::string& name,
                       const std::string& score_text, double player_id);          // insm
void gsLowest_Score(ScoreBoardCaller& self);                                     // lowRow
void gsGlobal_Highest_Score(ScoreBoardCaller& self);                             // hs
void gsPlayer_Highest_Score(ScoreBoardCaller& self, double player_id);           // phs
void gsGet_Rank(ScoreBoardCaller& self, double player_id);                       // rnk
void gsGet_RowCount(ScoreBoardCaller& self);                                     // rowcount
void gsReplace_Row(ScoreBoardCaller& self, const std::string& name,
                   const std::string& score_text, double player_id,
                   const std::string& row_text);                                  // insm
void gsCheck_ID(ScoreBoardCaller& self, double player_id);                       // idcheck

// ---- reply operations (run in the caller's on_http) ----
// Takes a completed, well-formed top list: a new name_list of exactly 2 x count entries (rows the
// reply lacks are empty pairs; rows beyond count are dropped; a row keeps its first two fields).
// True when it took the reply (the board is to be shown); false leaves name_list unchanged.
bool gsGet_List_Result(ScoreBoardCaller& self, const rt::HttpReply& reply, int count);
// The raw text of each kind's last taken reply.
std::string gsInsert_Record_S_Result(ScoreBoardCaller& self, const rt::HttpReply& reply);
std::string gsInsert_Record_M_Result(ScoreBoardCaller& self, const rt::HttpReply& reply);
std::string gsReplace_Row_Result(ScoreBoardCaller& self, const rt::HttpReply& reply);
std::string gsCheck_ID_Result(ScoreBoardCaller& self, const rt::HttpReply& reply);
// The first field of the kept text split on "," (split whether or not this reply was taken).
std::string gsLowest_Score_Result(ScoreBoardCaller& self, const rt::HttpReply& reply);
// Also kept in the globals ghighscore, phighscore and rank.
std::string gsGlobal_Highest_Score_Result(ScoreBoardCaller& self, const rt::HttpReply& reply);
std::string gsPlayer_Highest_Score_Result(ScoreBoardCaller& self, const rt::HttpReply& reply);
std::string gsGet_Rank_Result(ScoreBoardCaller& self, const rt::HttpReply& reply);
// Kept in the global rowcount as text; returned as a number (0 when it is none).
double gsGet_RowCount_Result(ScoreBoardCaller& self, const rt::HttpReply& reply);

}  // namespace game
