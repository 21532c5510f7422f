// zorvel-lab: the engine of Зорвель on the command line.
#include <CLI/CLI.hpp>

#include <iostream>

#include "boardtext.h"
#include "child.h"
#include "commands.h"
#include "kbinspect.h"
#include "review.h"
#include "seed.h"
#include "train.h"
#include "learning/fileerror.h"
#include "version.h"

namespace {

// --level, and how "Мастер" plays when it is the computer; every level of
// the ladder when all.
void AddLevelOptions(CLI::App* cmd, TLevelOptions& options, bool all = false) {
  // Only match passes all as true and so accepts the five levels; move, play and selfplay accept
  // just the two named in the second branch. A level outside the set is refused by the parser,
  // before a command runs.
  if (all)
    cmd->add_option("--level", options.Level,
                    "the computer: novice, amateur, learning (the game's cascade, default), expert or master (Мастер)")
        ->check(CLI::IsMember({"novice", "amateur", "learning", "expert", "master"}));
  else
    cmd->add_option("--level", options.Level, "the computer: learning (the game's cascade, default) or master (Мастер)")
        ->check(CLI::IsMember({"learning", "master"}));
  // The dictionary, budget, node and map options come along with the level, whichever level is
  // then chosen.
  AddMasterOptions(cmd, options.Master);
}

}  // namespace

// Builds the command tree, parses once and then runs the one command that was named. CLI11 keeps
// references to the option variables and fills them during the parse, so these structs must stay
// alive in main until the dispatch below has used them. A value that is not given on the command
// line keeps the struct's own default.
int main(int argc, char** argv) {
  CLI::App app{"zorvel-lab: the computer player of Зорвель on the command line"};
  // Exactly one sub-command is required, so a bare call is a parse error and ends with status 2.
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("zorvel-lab ") + ZORVEL_VERSION);

  TMoveOptions move;
  CLI::App* moveCmd = app.add_subcommand("move", "Print the cell the computer plays on a board");
  // A name without dashes makes this a positional argument; it may stand before or after the
  // options.
  moveCmd->add_option("BOARD", move.Board, "64 characters in cell order: . empty, X, O")->required();
  moveCmd->add_option("--kb", move.KnowBase, "knowledge-base file to recall moves from");
  moveCmd->add_option("--seed", move.Seed, "seed of the random generator (default: the clock)")->check(SeedRange);
  moveCmd->add_flag("--explain", move.Explain, "also print the deciding stage and the diagnostic texts");
  AddLevelOptions(moveCmd, move);

  TPlayOptions play;
  CLI::App* playCmd = app.add_subcommand("play", "Line protocol on stdin/stdout: new, move N, go, undo, board, result, quit");
  playCmd->add_option("--kb", play.KnowBase, "knowledge-base file to recall moves from (never written)");
  playCmd->add_option("--seed", play.Seed, "seed of the random generator (default: the clock)")->check(SeedRange);
  AddLevelOptions(playCmd, play);
  // This flag is registered apart from AddMasterOptions, because that helper also serves commands
  // that do not offer it; match adds the same flag for itself.
  playCmd->add_flag("--forget", play.Master.Forget,
                    "with --level master: Мастер forgets the games it lost as the second player (the game remembers "
                    "them for its session)");

  TSelfplayOptions selfplay;
  CLI::App* selfplayCmd = app.add_subcommand("selfplay", "The computer against itself through the game controller");
  // The lower bound of 1 means a run of zero games is refused here. The bounds are unsigned
  // literals, so the text is also checked as an unsigned number.
  selfplayCmd->add_option("--games", selfplay.Games, "number of games")->required()->check(CLI::Range(1u, 100000000u));
  selfplayCmd->add_option("--seed", selfplay.Seed, "seed of the random generator (default: the clock)")->check(SeedRange);
  selfplayCmd->add_option("--kb", selfplay.KnowBase, "knowledge-base file to learn into (saved safely at the end)");
  selfplayCmd->add_option("--csv", selfplay.Csv, "write one line per game to this file");
  AddLevelOptions(selfplayCmd, selfplay);

  TMatchOptions match;
  CLI::App* matchCmd = app.add_subcommand("match", "The computer against an opponent, each side opening half the games");
  matchCmd->add_option("--games", match.Games, "number of games")->required()->check(CLI::Range(1u, 100000000u));
  // No check is attached, because besides the fixed words a free command line is accepted; the
  // parser only makes sure that something was given.
  matchCmd->add_option("--opponent", match.Opponent,
                       "random, greedy, a level (novice, amateur, learning, expert, master), search:N (plain "
                       "alpha-beta N plies deep, 1..8), mcts:N (plain Monte-Carlo tree search, N thousand random "
                       "playouts a move, 1..10000; at the root, in its tree and in its playouts it takes a win, "
                       "else blocks the other's), or a command speaking the play protocol")
      ->required();
  matchCmd->add_option("--seed", match.Seed, "seed of the random generators (default: the clock)")->check(SeedRange);
  matchCmd->add_option("--kb", match.KnowBase, "knowledge-base file to start from (never written)");
  // The largest value, 3600000 ms, is one hour.
  matchCmd->add_option("--timeout", match.TimeoutMs, "milliseconds an opponent command may take to answer")
      ->check(CLI::Range(1, 3600000));
  AddLevelOptions(matchCmd, match, true);
  matchCmd->add_option("--games-out", match.GamesOut,
                       "with --level master: write each game to this file, a line a game: who opened, the result "
                       "(X, O or D) and the moves, for `review`");
  matchCmd->add_flag("--forget", match.Master.Forget,
                     "Мастер forgets the games it lost as the second player (the game remembers them for its session)");

  TLadderOptions ladder;
  CLI::App* ladderCmd = app.add_subcommand(
      "ladder", "Each level against the one below it, each side opening half: the Markdown table of the README");
  // Two games is the smallest number in which each side can open once.
  ladderCmd->add_option("--games", ladder.Games, "games per pair (default 200)")->check(CLI::Range(2u, 1000000u));
  ladderCmd->add_option("--seed", ladder.Seed, "seed of every match (default 1, so the table is remade exactly)")
      ->check(SeedRange);
  ladderCmd->add_option("--jobs", ladder.Jobs, "matches played at once (default: one a core)")
      ->check(CLI::Range(1u, 64u));
  ladderCmd->add_flag("--all", ladder.All, "every pair of levels, not only the neighbours");
  // The ladder binds the dictionary and node settings one by one instead of calling
  // AddMasterOptions, so it offers no time budget and no fixed map. A limit in positions does not
  // depend on the speed of the machine, which a table that is to be remade exactly needs.
  ladderCmd->add_option("--dict", ladder.Master.Dictionary, "Мастер's strategy dictionary (default: see match --help)");
  // Both bounds are uint64_t: the upper one, 2 to the power 40, is about 1.1 million million and
  // would overflow a 32-bit int before the check could use it.
  ladderCmd->add_option("--nodes", ladder.Master.Nodes,
                        "positions Мастер searches per move (default 100000, the work of the game's 200 ms)")
      ->check(CLI::Range(uint64_t(1000), uint64_t(1) << 40));

  TBenchOptions bench;
  CLI::App* benchCmd = app.add_subcommand("bench", "Fixed seeded self-play games and positions: speed and signature");
  // The help text takes the number from BenchDefaultGames, so it follows a change of that
  // constant.
  benchCmd->add_option("--games", bench.Games, "self-play games (default " + std::to_string(BenchDefaultGames) + ")")
      ->check(CLI::Range(1u, 1000000u));
  benchCmd->add_option("--check", bench.Check, "file with the expected signature; exit 1 when it differs");
  benchCmd->add_option("--level", bench.Level,
                       "learning: the cascade's self-play (default); master: Мастер against greedy and on the "
                       "fixed positions, by a fixed work per move, with a signature of its own")
      ->check(CLI::IsMember({"learning", "master"}));
  // Only the dictionary can be chosen here. A time or node option would change the work per move,
  // and with it the signature that --check compares.
  benchCmd->add_option("--dict", bench.Master.Dictionary, "strategy dictionary (default: see prove --help)");

  TProveOptions prove;
  CLI::App* proveCmd = app.add_subcommand(
      "prove", "Walk every defence against Мастер as the first player; exit 1 on a strategy gap");
  // The first player makes at most 32 of the 64 moves on a full board, which gives the upper
  // bound.
  proveCmd->add_option("--max-moves", prove.MaxMoves,
                       "walk up to this many moves of the first player (default: to the end of every game)")
      ->check(CLI::Range(1, 32));
  // After the first mark 63 cells are free, so there can be no more than 63 classes of reply.
  proveCmd->add_option("--opening", prove.Openings,
                       "walk only these classes of the second player's first reply (numbers from 1; repeatable)")
      ->check(CLI::Range(1, 63));
  proveCmd->add_option("--gaps", prove.ShowGaps, "gaps to print (default 20)");
  proveCmd->add_option("--map", prove.Map,
                       "ask the strategy through this one of the 192 board maps, as a game drawn with it does "
                       "(default 0, the identity)")
      ->check(CLI::Range(0, 191));
  proveCmd->add_option("--jobs", prove.Jobs, "threads walking at once (default: one a core)")
      ->check(CLI::Range(1u, 256u));
  proveCmd->add_option("--dict", prove.Master.Dictionary,
                       "strategy dictionary (default: data/qubic.dictionary.txt under $ZORVEL_SOURCE_DIR, else "
                       "share/zorvel/ beside the installed binary, else the nearest data/ above the binary)");

  // The three kb commands share this one variable. That works because kb requires exactly one of
  // them, so only one FILE is ever parsed into it.
  std::string kbFile;
  CLI::App* kbCmd = app.add_subcommand("kb", "Look inside a knowledge-base file (never changes it)");
  kbCmd->require_subcommand(1);
  CLI::App* kbStats = kbCmd->add_subcommand("stats", "Groups, list order, unreachable records, start-up check");
  CLI::App* kbCheck = kbCmd->add_subcommand("check", "The start-up check and every damaged record; exit 1 if any");
  CLI::App* kbDump = kbCmd->add_subcommand("dump", "Every record: index, marks, board text, move");
  for (CLI::App* sub : {kbStats, kbCheck, kbDump}) sub->add_option("FILE", kbFile, "knowledge-base file")->required();

  TTrainOptions train;
  // This command and the review and puzzles ones register their options in helpers of their own.
  // The returned pointer is kept because the dispatch below asks it whether the command was given.
  CLI::App* trainCmd = AddTrainCommand(app, train);

  TReviewOptions review;
  CLI::App* reviewCmd = AddReviewCommand(app, review);
  TPuzzlesOptions puzzles;
  CLI::App* puzzlesCmd = AddPuzzlesCommand(app, puzzles);

  // Each side has its own struct, so a default or value of one never reaches the other.
  TNetOptions netHost, netJoin;
  CLI::App* netCmd = app.add_subcommand("net", "A network game between two lab players (docs/network.md)");
  netCmd->require_subcommand(1);
  CLI::App* netHostCmd = netCmd->add_subcommand("host", "Listen for one guest and play games with it");
  CLI::App* netJoinCmd = netCmd->add_subcommand("join", "Join a host's game with its code");
  // The pairs hold pointers, so the options bind to netHost and netJoin themselves and not to
  // copies that would be gone after the loop.
  for (auto [cmd, options] : {std::pair{netHostCmd, &netHost}, std::pair{netJoinCmd, &netJoin}}) {
    const bool host = cmd == netHostCmd;
    // The default shown in the help is read from the struct at the moment of this call, so the
    // struct must already hold it.
    cmd->add_option("--address", options->Address, host ? "address to listen on (default 127.0.0.1)" : "the host's address")
        ->capture_default_str();
    cmd->add_option("--port", options->Port, host ? "port to listen on; 0: any free port" : "the host's port")
        ->capture_default_str();
    // The host may leave the code out and have a fresh one made, but a guest has no way to know it
    // and must give it.
    cmd->add_option("--code", options->Code, host ? "the game code (default: a fresh one, printed)" : "the host's game code")
        ->required(!host);
    cmd->add_option("--name", options->Name, "the name the other side sees");
    cmd->add_option("--player", options->Player,
                    "who plays this side: a level (novice, amateur, learning, expert, master), random, greedy, "
                    "search:N, mcts:N, or a command speaking the play protocol");
    cmd->add_option("--seed", options->Seed, "seed of the player's random generators")->check(SeedRange);
    cmd->add_option("--timeout", options->TimeoutS, "seconds before giving up")->check(CLI::Range(1, 86400));
    AddMasterOptions(cmd, options->Master);
  }
  // What belongs to one side only is added after the loop: the number of games and the opener are
  // settled by the host.
  netHostCmd->add_option("--games", netHost.Games, "games to play")->check(CLI::Range(1u, 1000000u));
  netHostCmd->add_option("--first", netHost.First, "who opens: host, guest or alternate")
      ->check(CLI::IsMember({"host", "guest", "alternate"}));
  netJoinCmd->add_option("--drop-after", netJoin.DropAfter, "cut the line once after this many moves (tests)");

  try {
    // Asking for help or the version also leaves parse by an exception, with a code of 0.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit prints the help or the error and returns CLI11's own code. Zero is kept; any other code
    // becomes 2, so a missing required option, 106 in CLI11, ends as 2 like the usage errors
    // below.
    const int status = app.exit(e);
    return status == 0 ? 0 : 2;
  }

  try {
    // A command object converts to true when it was named on the command line. For net and kb the
    // nested commands are tested, as the outer ones have no action of their own.
    if (*moveCmd) return RunMove(move);
    if (*playCmd) return RunPlay(play);
    if (*selfplayCmd) return RunSelfplay(selfplay);
    if (*matchCmd) return RunMatch(match);
    if (*ladderCmd) return RunLadder(ladder);
    if (*benchCmd) return RunBench(bench);
    if (*proveCmd) return RunProve(prove);
    if (*trainCmd) return RunTrain(train);
    if (*reviewCmd) return RunReview(review);
    if (*puzzlesCmd) return RunPuzzles(puzzles);
    if (*netHostCmd) return RunNetHost(netHost);
    if (*netJoinCmd) return RunNetJoin(netJoin);
    if (*kbStats) return RunKbStats(kbFile);
    if (*kbCheck) return RunKbCheck(kbFile);
    if (*kbDump) return RunKbDump(kbFile);
  } catch (const TUsageError& e) {
    std::cerr << "zorvel-lab: " << e.what() << "\n";
    return 2;
  } catch (const TFileError& e) {
    std::cerr << "zorvel-lab: " << e.what() << "\n";
    return 1;
  } catch (const TChildError& e) {
    std::cerr << "zorvel-lab: opponent: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "zorvel-lab: " << e.what() << "\n";
    return 1;
  }
  // Reached only when none of the tests above matched; a command added to the tree needs its own
  // line there or it ends here.
  return 2;
}
