#include "cli/WindowCommands.h"

const char* const kPlayHelp = R"(usage: velmora play [FILE]

Reads a script from FILE, or from standard input when FILE is absent or -,
and carries it out on the program's pages and its analysis window,
offscreen. One command a line; blank lines and lines starting with # are
skipped. Identifiers are the control identifiers of the page that is visible.

  seed N          seed the engine with the unsigned 32-bit N (only before the
                  first draw; otherwise the operating system's seed is used)
  draws N N ...   queue results for the next draws, in order, instead of the
                  engine's; a value outside the range the caller asks for is
                  an error
  tab K           click tab K (0 "강화", 1 "어빌리티 스톤", 2 "각인")
  type ID TEXT    set the text of edit ID to TEXT (the rest of the line, maybe
                  empty) as typing or pasting would; no handler runs; a
                  read-only or disabled edit keeps its text
  click ID        click button or check box ID; disabled or hidden: nothing
  select ID K     choose item K of combo box ID (-1 clears it)
  slide ID P      drag trackbar ID's thumb to P, held within its range
  sys N           send system command N (decimal or 0x hex); 0x0010 opens the
                  About box, which is closed with OK at once
  dump            print one JSON line describing what the user now sees:
                  {"tab":K,"page":"reinforce"|"stone"|null,
                   "controls":{"ID":{...},...},"messages":[...]}

Each control shows the fields of its kind: "text" (edits, the combo box's
field), "enabled" (all), "readonly" (edits), "checked" (check boxes), "pos"
and "max" (trackbars), "sel" (combo box, -1 for none). "messages" lists the
message boxes shown since the previous dump (of either kind), each answered
with OK at once, as {"caption":...,"text":...}. Texts are UTF-8; the log
keeps its CR LF.

The analysis window ("확률 분석") follows the page in view: the reinforcement
page's analysis has tabs 0 "다음 단계", 1 "예산" and 2 "세트", the stone
page's none. Its fields and buttons are named by their object names, such as
budget and target (tab "예산"), weapon.include, helmet.from, gloves.to,
chest.fromPage, owned.grace, owned.gold and plan (tab "세트"),
target1.value, odds, eitherOrder and preset1 (stone).

  analysis        open the analysis window as F2 does; the commands below
                  need it open
  analysis-tab K  click tab K of the analysis in view: its index from 0 or
                  its name as shown (the rest of the line)
  field NAME TEXT type TEXT (the rest of the line, maybe empty) into field
                  NAME of the current tab as a user does: what it holds
                  selected and typed over, a key a character, then Enter, so
                  that the window reacts as to typing; a combo box that
                  cannot be edited picks its item that reads TEXT; disabled,
                  hidden or read-only: nothing
  press NAME      press button or check box NAME of the current tab;
                  disabled or hidden: nothing
  dump analysis   once every solve of the window under way has answered,
                  print one JSON line of what the window shows:
                  {"tab":K|null,"fields":{"NAME":{...},...},
                   "texts":[...],"messages":[...]}

"tab" is the analysis's current tab, null where it has none; "fields" holds
each named field and button the current tab shows, with "text" and
"enabled", and "checked" for check boxes; "texts" the text of every label in
view that has some, top to bottom and left to right; "messages" as above.
The wait for a solve is guarded: one still under way after 5 minutes ends
the run with status 2.

Examples:
  printf 'select 1030 0\ndraws 7321\nclick 1011\ndump\n' | velmora play
  printf 'select 1030 0\nanalysis\nanalysis-tab 1\nfield budget 9000\ndump analysis\n' | velmora play

The dump follows the tool's JSON conventions (velmora --help); its keys
are the names above, "controls" is keyed by the control identifiers.

  --help          this text

Exit status: 0 when every line was carried out; 2 when FILE cannot be read,
or at the first line that is not a valid command, names a control the
visible page does not have, gives a number that does not parse, comes on the
analysis window before analysis opens it, or names a tab, field or button
that its current tab does not have (the message names the line).
)";

const char* const kShotHelp =
    R"(usage: velmora shot [--analysis] [--budget G] [--set] FILE.png [SCRIPT]

Runs SCRIPT as `velmora play` would (no script: the program as it starts),
then renders the main window, offscreen, into FILE.png. `dump` output, if
the script has any, goes to standard output.

  --analysis      open the "확률 분석" window as F2 does and render that
                  window instead
  --budget G      the same, on the reinforcement page's budget tab with G
                  gold entered (a whole number from 0, such as 20000 or
                  20,000), once its figures are worked out; refused when
                  the script leaves the stone page in view
  --set           the same, on the reinforcement page's set tab as the
                  script's analysis commands left it, once its figures are
                  worked out, the window as tall as the tab
  --help          this text

A FILE.png whose name starts with a dash follows --.

Examples:
  velmora shot docs/screenshot-stone.png docs/shots/stone.script
  velmora shot --analysis docs/screenshot-analysis.png docs/shots/reinforce.script
  velmora shot --budget 9000 docs/screenshot-budget.png docs/shots/reinforce.script
  velmora shot --set docs/screenshot-set.png docs/shots/set.script

Exit status: 0 when the PNG is written; 2 for a bad option, a SCRIPT that
cannot be read or a bad script line; 1 when the PNG cannot be written.
)";
