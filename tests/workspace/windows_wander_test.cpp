// A player plays with the windows at random, and after every step the windows still stand where the player
// left them: the game places a window only when it opens one, and then clear of the title bars, the drone and
// the bars; a drop leaves a title bar that can be grabbed; a run, fullscreen, a save and a restart move none
// of them, and a turn and back gives them back.
//
// QELD_WINDOW_SEEDS=FIRST:COUNT plays other walks than the few that CI plays; a failure names its seed and
// step, and QELD_WINDOW_TRACE=1 prints where each window stood before each step, and on the screen after each
// turn and the pan between, and where the player's fingers went.
//
// QELD_WINDOW_KEEP=DIR:STEP, with one seed, keeps the game's own data folder as it stands before that step in
// DIR, a new or empty folder: the app makes its closing save as on a quit, the folder is copied, and the walk
// plays on from a restart on it. `qeld --device phone --data DIR --service S` (and `--size 936x432` for the
// phone held sideways; S any folder but DIR) then starts on the layout that the walk had before that step.
// What the game keeps only while it runs comes back as after any restart: a turn that puts back windows where
// an earlier turn found them needs that turn played again, from a folder kept before it.

#include "workspace/windows_wander.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <ranges>
#include <set>

namespace qeld {
namespace {

// CI plays three walks on each device, and those that once found a window opened or unfolded over a title bar
// or a title bar left out of reach by a run, or main folded or left under a page by a turn back, some
// half a minute in all. Of these:
// - 9222 unfolds a page where the least covering place lines up with another's title bar to within the sums'
//   rounding;
// - 80075 on the desktop leaves a page folded for want of room just under the main buttons, whose sign of why
//   must leave them to be tapped;
// - 123065 on the sideways phone turns back a crowded screen where main, left behind the others past the
//   bottom edge, must come into reach behind them again for a page's title bar to keep its grab;
// - 146462 on the sideways phone brings main into reach on a turn back from under a page, where a turn laid
//   them both and a zoom since took the grab that the page left of main's title bar past the screen's edge;
// - 151541 turns it back with main and a page behind it both out of reach below the screen, which come into
//   reach at the same corner, where main keeps its place and the page makes way for it;
// - 153244 on the upright phone turns main into reach under a folded page with a folded code window behind
//   it, which must come in with the page off main's run buttons;
// - 154094 on the upright phone turns back under a panned view that brings main, wider than the screen, with
//   its title bar under the counters' items, where going down below them would lay the page docked under it
//   under another page;
// - 161004 on the upright phone turns back main, left with its title bar under a code window and a page
//   docked under it below the screen, where behind that window the page's title bar comes into reach only
//   under it: main comes to the front;
// - 164542 on the upright phone turns back under a panned view that brings main under the counters' items
//   with pages docked under it down to the buttons' row, where going down below the items would lay the
//   lowest page's title bar under that row;
// - 166937 on the sideways phone opens a code window at the largest zoom on a screen that main, two folded
//   pages and a folded code window fill, where only past the right edge does its header leave every title
//   bar a grab;
// - 168195 on the upright phone turns main up off the strip under a folded code window that an earlier turn
//   left in front of it, which must make way for main's title bar;
// - 175066 on the sideways phone unfolds a page that the game folded as it opened, where the pages folded
//   with it make way below its title bar only with it up against the counters;
// - 171653 on the upright phone unfolds a code window wider at its least than the screen, where taking the
//   view out to hold it would take a folded header lying across the buttons' row in under them;
// - 176781 on the upright phone turns main, open with a folded page docked under it, to a sideways screen
//   that holds the chain whole behind the others only up in the counters' strip beside its items;
// - 181388 on the upright phone turns again to a sideways view that the player panned, where folded pages
//   that stood there already when an earlier turn laid a chain behind them, main docked in it, lie over its
//   title bars, whose grabs the pan took past the screen's edge;
// - 179319 on the sideways phone turns back main, left hanging past the bottom edge below a page's title bar,
//   where the nearest grab in front hangs it far aside with little more than its title bar on the screen,
//   and the place that it took whole on the screen, hiding nothing, serves the player better;
// - 176010 on the sideways phone turns back main from below the screen behind a page, where no place behind
//   it leaves the drone's flight clear, and main must still leave the drone's picture clear;
// - 183658 on the sideways phone turns back the first page and two folded code windows into reach at the
//   left, where the page in front would lie over f0's step button and f0 must go behind them all;
// - 208180 on the upright phone turns back a folded code window, with a folded page docked under it, into
//   reach from below the screen over the title bar of a page that stands as the player left it, where only
//   past the right edge does the chain leave that title bar a grab;
// - 211925 on the upright phone turns again a page that the last turn folded, with f0 docked under it since
//   down to the edge of main's title bar, where the page put back would hang f0 over main's run buttons,
//   which the player never saw under it: the chain makes way for them;
// - 210382 on the sideways phone turns back main from just below the screen behind the first page, where no
//   place leaves the drone's flight clear and only one out at the screen's edge leaves its body and
//   propellers in sight;
// - 209967 on the sideways phone unfolds a page that a turn folded to bring it into reach, where it lay over
//   four headers that the game folded, where the last of them to make way finds room only over the start
//   of the first one's title bar, and the first must take a place again beside it;
// - 210956 on the sideways phone turns back main, put back where a turn laid it and where the player has
//   since unfolded a page over its title bar, leaving a grab of it only past the right edge, as a code window
//   comes into reach behind it: main stays behind the page as the player left it;
// - 206359 on the sideways phone turns back main, left past the right edge behind three windows out of reach
//   above the screen, where a header that makes way from under the page in front finds no room but on the
//   lower edge of main's title bar, and main must go up behind them off it;
// - 216409 on the sideways phone zoomed far in opens a code window where the one row clear of the title bars
//   lies between a folded page's title bar and the counters' strip, a shade less tall than its header;
// - 221161 on the sideways phone unfolds f0 where it lay over three folded pages that make way, where the
//   last finds room clear of f0's title bar only once the first, retaken from under it, has left it some;
// - 214661 on the sideways phone turns back main past the right edge with a page docked under it below the
//   screen, where the page leaves the chain folded and must come into reach whole on the screen beside main;
// - 217314 on the upright phone turns again to a sideways view that the player panned, where a page put back
//   over two others' title bars leaves the first a grab only past the right edge, and code windows coming
//   into reach lie over both for a moment: the first page comes back into reach all the same;
// - 218087 on the upright phone turns again a folded chain of two pages, drawn in front of main and of the
//   first page, whose lower title bar a pan had left past the bottom edge, where only past the right edge
//   does it come into reach clear of main's step button;
// - 220027 on the upright phone turns again to a sideways view that the player panned, where f0, folded by
//   the earlier turn over main's title bar, comes back as the pan left it with main's grab past the screen's
//   edge, and pages coming into reach from below lie over both: f0 makes way for main's title bar;
// - 229402 on the sideways phone opens a code window on a crowded screen where a turn back laid main's title
//   bar up under the counters' strip beside its items, whose run buttons the strip leaves whole to tap;
// - 122502 on the foldable zoomed in unfolds a code window that plus folded where the row between main's
//   title bar and the first page's is a shade less tall than it at its least: it lies midway against both;
// - 221760 on the upright phone turns again to a sideways view that the player panned, where main, too wide
//   for a place beside the two folded headers that the earlier turn laid over its title bar, finds none of
//   its own: the headers slide along their row as far as leaves main's title bar a grab;
// - 230242 on the upright phone turns back the handbook with main and the first page docked under it, all
//   below the screen and taller than it, where the pages fold for it to come into reach and the chain, short
//   enough now, finds no clear place: it comes up until main's and the first page's title bars are in reach;
// - 215023 on the sideways phone turns back the first page into reach folded over f0's run buttons, where
//   behind the others no place straight above or below gives it a grab, and only one aside does;
// - 228432 on the sideways phone turns back the first page, left by a pan over the drone with its title bar's
//   grab past the left edge, into reach behind main, where it must settle clear of the drone's propellers;
// - 222283 on the sideways phone and 232519 on the upright phone unfold a page that the player folded, whose
//   lower edge in place crosses the top of a title bar below it by less than a pixel: it opens where it lay;
// - 232169 on the upright phone turns again pages put back in front of f1, opened since the last turn in
//   front of them and under the edge of main, where f1 must make way rather than stay hidden behind them;
// - 224862 on the upright phone turns back main from below the screen with the first page folded under it,
//   just above another page's title bar, which the folded page would lie under: main stays behind that page;
// - 214165 on the sideways phone turns back main folded just past the bottom edge over the drone's flight,
//   where only across the room kept for that flight, beside the drone's picture, does it lie whole on the
//   screen;
// - 234902 on the upright phone turns again, after a turn back and a page bought, where the others come in
//   front of the new page into reach: turned back, each is drawn again among those that stayed;
// - 228661 on the sideways phone runs main from a view zoomed out past where code reads, its folded title bar
//   a hair past the top with f0 against the bottom edge, where only a step farther out brings both in reach;
// - 223862 on the sideways phone turns back main into reach behind a folded page that stands, where a page
//   moving off that one's title bar finds room only on the lower edge of main's, and main goes up under the
//   counters' strip beside its items;
// - 241540 on the upright phone buys the research that grows the farm under f1, open behind a page that
//   leaves its title bar a grab only at the screen's edge, where f1 must stay rather than make way behind it;
// - 248397 on the sideways phone turns back the first page, folded to come into reach where f0, coming in
//   with it, leaves no row above the handbook's title bar until it makes way for main's: the page takes it;
// - 255018 on the upright phone turns back the first page and main from below the screen, where the strip
//   below the bottom buttons is a pixel shorter than the page's title bar, which comes in above them instead;
// - 255371 on the sideways phone turns back two folded pages into reach in front of the handbook's two title
//   bars, whose column they fill: drawn back behind them, the first page moves aside to a grab at the left;
// - 251158 on the sideways phone turns back the first page with the handbook docked under it, folded to come
//   into reach apart from main over the drone and the open page's title bar, where only narrowed together do
//   they find a place clear of both;
// - 265527 on the sideways phone turns back the first page, open past the bottom edge with main docked under
//   it below the screen, where the page folds to come into reach: main's title bar comes in under it too;
// - 274208 on the upright phone unfolds the first page, folded by the player with its header across the
//   buttons' row at the bottom, where it finds no room and the sign of why must leave the buttons to tap;
// - 274808 on the upright phone turns back the handbook from below the screen, where main comes up past the
//   right edge in a stair over the end of its title bar: the handbook takes the room left below instead;
// - 275417 on the upright phone turns back main, left below the screen but for a hair of its title bar, under
//   a code window docked in front, which the player never saw there: it makes way as it comes into reach;
// - 275867 on the upright phone turns back main, with the first page docked under it, into reach in front of
//   two folded pages' title bars, where behind them the folded first page lies under the lower one's edge:
//   the chain goes down behind them as far as leaves every title bar whole;
// - 276124 on the sideways phone zoomed far in buys research on a screen that main and three folded code
//   windows fill, where the page's header finds no row but over main's run buttons or over the lowest code
//   window's, which the screen's lower edge cuts past their middle: it takes the latter;
// - 132002 on the foldable turns back the research page that a pan left under the middle of the buttons' row
//   below the screen, beside the first page and below main's folded title bar, where it comes whole onto the
//   screen rather than across the whole row;
// - 278990 on the sideways phone opens a code window with main docked under f0, whose run buttons lie under a
//   page that the player dropped there, where the new window must still leave main's run buttons to tap;
// - 280954 on the sideways phone turns back the first page into reach under the edge of f0, where the place
//   that covers least would take the last grab of the page of loops that main coming in had left it: the
//   first page stays under f0's edge;
// - 276568 on the sideways phone turns back main, left below the screen but for half its title bar under four
//   folded pages that fill the rows above it, where no place leaves its title bar clear of them: it stays
//   behind them where it came into reach, rather than come to the front over three of their title bars;
// - 279147 on the upright phone turns main, its title bar cut by the top edge, where f0 and the page docked
//   under it come down from above the screen onto main's run buttons with no place behind the others: they
//   slide along their row off them, past the right edge;
// - 287508 on the sideways phone turns back, after a restart and a drop, a layout where an earlier turn laid
//   a window over another's run buttons: the turn back gives back what the player had, nothing restacked;
// - 270183 on the upright phone turns main, moved since the last turn, near f0's run buttons, which only the
//   page covered before the turn: f0, put back folded, is drawn in front of main's body, its run buttons
//   clear, and so again on the next turn;
// - 298238 on the upright phone turns main, open atop a page that the player unfolded under it, to a screen
//   whose room under the counters is too short for the chain, where f0 and f1 stand as the last turn left
//   them: the page folds, and main hangs open behind them up in the counters' strip;
// - 155098 and 258368 on the sideways phone turn back pages, folded before or as they come into reach, over
//   the drone on a crowded screen, where only past a side of the screen does a header find a place clear of
//   the drone and of every title bar;
// - 304402 on the sideways phone turns back headers that make way off main's run buttons, where f1 and f2
//   find no place whole until the others have moved and come to the front past the right edge: f1 comes back
//   whole where room has come free since;
// - 305886 on the upright phone turns back to f1 and f2, folded wider than the screen, coming into reach
//   over f0's title bar where no row is clear: they slide along it until f0 keeps a grab;
// - 141409 on the foldable, and 312184 and 258720 on the sideways phone, turn back main folded from below
//   the screen into reach over the drone, where only past the right edge, its run buttons on the screen,
//   does its header find a place clear of the drone and every title bar;
// - 311663 on the upright phone turns back f1 folded, wider than the screen, into reach over the drone,
//   where only beside the drone's picture, within the room kept for its flight, does it hang clear;
// - 316041 on the upright phone turns back f0 folded into reach over the drone behind f1, where only in
//   front of f1, over the foot of its body, does it find a place clear of the drone and every title bar;
// - 306844 on the sideways phone zoomed in unfolds the page of loops, folded as it opened and left by a pan a
//   shade less than a pixel past the bottom edge, where it finds no room open: it stays folded, whole on the
//   screen; on the foldable it unfolds the handbook, dropped low over the farm, where in place it would open
//   past the bottom edge over main's title bar and two pages folded as they opened: it opens clear of them;
// - 318334 on the sideways phone turns back f0 into reach over the grab that a page kept beside another
//   page folded in front of it: f0 slides aside alone, and the page in front stays where the player left it;
// - 258555 on the upright phone turns back main up out from under the buttons' row under f2's header, put
//   back where the player left it, where only the first page lay over main's run buttons;
// - 316436 on the upright phone turns f0 and the page docked under it, both folding, over main's title bar,
//   where only the page lay over main's run buttons before;
// - 315894 on the sideways phone turns back a page folded below the screen into reach behind main, whose
//   title bar lies under f0, where no place behind the others holds the page whole and coming to the front
//   would lay it over main's run buttons;
// - 312078 on the sideways phone turns back main's chain into a moved view under f1, which would lie over
//   f0's run buttons, where no place behind f1 leaves them clear: the chain comes to the front beside f1;
// - 311899 on the sideways phone turns back three pages folded over the drone, where one that hangs past the
//   right edge leaves room in its row for those tried before it: they hang past the sides, a hair from the
//   title bars;
// - 310083 on the sideways phone turns back the first page, which came to the front folded over the drone
//   where nothing in front of the others nor past a side is clear: it goes back behind them as the player had
//   it, a grab of its title bar beside the page of loops;
// - 321902 on the sideways phone zoomed in opens a code window on a screen that the first page and rows of
//   folded code windows fill, where no place on it leaves the others' run buttons in sight: it hangs past the
//   right edge with its own on the screen;
// - 332046 on the sideways phone turns back the first page, folding into reach over the drone, where a place
//   as wide as its header lies over the drone: narrowed, it stands whole beside the drone's body rather than
//   hang past the left edge;
// - 330833 on the sideways phone turns back the first page, folding into reach over the drone, where the only
//   place past the left edge would hide main's run button, all that the page of loops leaves of its title
//   bar: it hangs past the right edge over the end of that title bar that the page of loops hides;
// - 334148 on the sideways phone turns back main folded from below the screen into a row of its own along the
//   bottom, where only beside the room kept for the drone's flight does it find one: narrowed, it stands
//   whole on the screen there rather than hang past the right edge;
// - 331871 on the upright phone turns main up over f1, folded, whose run buttons main's top edge grazed by
//   a third of a pixel before the turn: f1 makes way rather than lie wholly under main;
// - 321832 on the upright phone zoomed in turns back f1, folded wider than the screen, into reach over
//   main's title bar, where no slide along it leaves main's run buttons clear: f1 goes behind the page of
//   loops over main's body, a grab of its title bar and its run buttons beside that page;
// - 321526 on the upright phone turns back, after a pan, the first page folded into the room over main's
//   title bar, whose run buttons the player had left under f0 alone: the page slides off them;
// - 317294 on the sideways phone turns back f0, kept in front and folded into reach over the drone, where no
//   place behind the others shows its name and every one of its buttons and the margins leave none past the
//   right edge: it hangs past the right edge at the top, up against the page of loops, main and the bars;
// - 318081 and 321672 on the sideways phone turn back f0 folded into reach over the drone, where the places
//   behind the others hid its name or its fold, fullscreen and delete buttons, and none in front of them or
//   past the right edge is clear: it stays over the drone rather than hide a title bar;
// - 320708 on the upright phone turns again, under a view zoomed in since, main with the first page folded
//   under it as the last turn left them, where the two together are taller than the room below the counters:
//   the page's header stands apart from main rather than hang past the bottom edge;
// - 150888 on the tablet, with and without keyboard, turns back a page with the first page and main docked
//   under it from below the screen, where their title bars together are a few pixels taller than the room
//   below the buttons at the top right: the chain comes out from under them to their left;
// - 341211 on the sideways phone turns back f0 folded into reach over the drone, where the counters' strip
//   leaves it no row past the right edge between the drone and the top: it hangs there up under the strip,
//   beside its items, with its run buttons on the screen;
// - 332388 on the sideways phone turns back the handbook folded into reach in front of main, where no place
//   in front leaves every title bar clear: it goes behind main, a grab of its title bar beside it, off
//   main's run buttons;
// - 319490 and 332864 on the sideways phone turn back pages and a folded code window into reach over run
//   buttons that the first page, left open over them, still hides: they take none from the player's reach;
// - 336192 on the upright phone turns back f0 folded into reach over the drone, where main lies folded under
//   f1's body and no place behind f1 is clear: f0 comes to the front over f1's body, over what f1 hides
//   already of main's title bar and off main's run buttons;
// - 343607 on the sideways phone turns back the handbook, folded past the right edge where a turn laid it,
//   over the first page coming up into reach from below the screen: the handbook stays, and the page makes
//   way for it;
// - 343220 on the sideways phone runs from fullscreen with the first page's title bar at the top left against
//   the counters' items, where a finger takes it: the run zooms in to show the drone and leaves it in reach;
// - 340335 and 339138 on the upright phone, and 336480 and 347249 on the sideways phone, turn and turn back
//   windows over run buttons that stood in sight before: the windows make way, and the buttons stay seen;
// - 346934 on the sideways phone turns back main and the first page into reach on a crowded screen, where
//   main, finding no place that leaves every title bar a grab, takes that of the page of loops: the first
//   page, folded over the end of it that main leaves, takes nothing more from it;
// - 347378 on the upright phone turns back the first page, folded into reach over main's title bar in front
//   of the handbook, left over all of it but the end of main's run button at the left edge: the page slides
//   along its row off that end;
// - 347209 on the upright phone turns back, after a pan, the first page down from under the counters with
//   main docked under it, whose title bar moves along under the handbook, folded where a turn laid it over
//   main's title bar and hid it already: the handbook stays where the player left it;
// - 346158 on the upright phone turns sideways main, left open under the first page, which folds off main's
//   run buttons: the headers that come in over main's body lie in a stair that leaves them in sight, rather
//   than pack up with f0 over them;
// - 351645 on the sideways phone pans while turned and turns back the handbook, folded where a turn laid it
//   and whole in the moved view, over main coming into that view from past its edge: the handbook stays,
//   and main makes way for it;
// - 352538 on the sideways phone turns back main, the first page and four headers up into reach from below
//   the screen, where f1 finds no place behind the others but over main's run buttons: it comes to the front
//   past the right edge over main's body rather than over the end of main's title bar and its buttons;
// - 354626 on the upright phone zoomed far out turns back main, left with its title bar under the buttons'
//   bar and its body over the lowest of the drone's flight: it comes out from under the bar beside the first
//   page, clear of the drone, rather than straight up over the drone and the bar;
// - 363304 on the sideways phone turns and turns back with f0 and the page of loops coming into reach folded
//   one over the other, over the drone: f0, drawn back, moves down to a grab, and the page takes its room;
// - 358007 on the sideways phone unfolds f0 over four headers that the game folded, which find no placing
//   that leaves them all clear: the page of if, left under the page of planting, narrows into the room
//   beside it;
// - 358565 on the upright phone turns back main docked under the page of loops, past the left edge with the
//   page's title bar above the screen, where the page folds over main: its header reaches out from under the
//   counters' items at the top left to a grab beside them;
// - 358828 on the upright phone turns back main, with the handbook docked open under it, up into reach over
//   the drone behind f1 folded across the middle: the chain stands up under the counters with both title bars
//   clear above f1, rather than with the lower edge of the handbook's under f1's header;
// - 372008 on the upright phone turns, pans main's title bar past the left edge under the counters' items,
//   turns back and, with the handbook opened again, turns once more: the first page, put back over main's
//   title bar, slides along its row to leave main a grab beside the items;
// - 368584 on the upright phone turns back main, its title bar past the top under the handbook, down into
//   reach under the page of loops left over its body: main comes to the front past the right edge with its
//   run buttons in sight, rather than with them under the page;
// - 377616 on the sideways phone turns back main, zoomed in past the bottom edge, up into reach under the
//   handbook and then to the front past the right edge for its run buttons, over the end of the first page's
//   title bar, folded into reach along the bottom: the page takes a place clear of main;
// - 381990 on the upright phone runs main from fullscreen, its title bar a little past the top and f0's just
//   above the buttons' row: the run's view goes a step out and brings main's title bar whole onto the screen,
//   across as well as down, with f0's still clear of the row;
// - 379821 on the upright phone turns sideways again once the player has tapped to unfold the first page
// where
//   it would open over main's title bar, and opened the handbook once more: the page stays folded there, so
//   the handbook's page, put back where the first turn laid it, makes way for none onto main's run buttons.
// - 397165 on the sideways phone unfolds the first page, folded by a turn just above the handbook's header
//   that the player dropped there, where in place it would open over that title bar and over the page of
//   loops folded as it opened: it opens clear of both in the room above the handbook.
// - 161663 on the foldable unfolds the page of loops where it lies over the title bars of main and of two
//   pages, and over three headers folded as they opened: it opens on the free right side of the screen, and
//   nothing else moves.
// - 400135 on the upright phone unfolds f0, folded as it opened and dragged since, where it lies flush on
//   main's title bar, crossing its edge by less than a pixel: it opens where it lies.
// - 407811 on the upright phone zoomed in unfolds the handbook opened a second time, folded just below f1,
//   where the view would go out to hold it but gives the zoom back, as going out would take a page's title
//   bar out of reach: it stays folded where it lay, clear of the drone as the camera draws it at the zoom
//   given back; 407642 does so with f0, once the first page, dropped onto main low on the screen, has stood
//   on its own in reach rather than carry main up the screen;
// - 408242 on the sideways phone turns and back with the first page, open past the left edge, folded by the
//   turn: it comes into reach folded over the drone, where the only place clear of the drone and of every
//   title bar would hang the header past the left edge with its name off the screen;
// - 412281 on the upright phone buys the research of loops with main dropped low and two pages folded above
//   the drone: the page folds over the drone's upper propeller, as the only row left, between the lower
//   propeller and main's title bar, is a shade lower than its header and would run through that hub;
// - 405894 on the sideways phone turns back f0, folded below the screen at the right, up into reach where the
//   margin kept from the bottom edge lays it over the lower edge of f3's title bar: it lies along the bottom
//   edge, past the right edge over the end of main's title bar, as the row holds no place for it whole on the
//   screen, rather than slide onto the run buttons of f2 and f3;
// - 150093 on the foldable unfolds main, which the player folded, where it would open over the headers of two
//   folded pages that do not make way for it: main, which never folds for room, opens clear of them at the
//   right; later it unfolds the handbook, folded at the top of a chain just above main, with the first page
//   folded under it, which the handbook open would take down over main's title bar: the handbook stays
//   folded;
// - 300002 on the upright phone unfolds main where it would open over a folded page's header that does not
//   make way for it: main opens clear of it lower down;
// - 413619 on the sideways phone unfolds main where it would open over the title bar of the first page,
//   folded by a turn to bring it into reach, and where no place is clear of every title bar for the headers
//   folded as they opened: main opens at the left over those headers, which make way, rather than over the
//   page's; 413996 does so with the first page dropped open just below main's folded header: main opens at
//   the right over the handbook's header, folded as it opened, which makes way;
// - 415304 on the sideways phone buys the research that grows the farm under f0, folded past the right edge:
//   f0, which finds no place clear of the farm that leaves its run buttons clear of the page of moving that
//   the research opened, comes to the bottom of the screen, and the page makes way for it to the left;
// - 300084 on the upright phone unfolds the first page, docked under f0, where opening where it hangs would
//   lay it over main's run buttons and name: it stays folded under f0 and says why; 423487 on the sideways
//   phone unfolds docs3, docked under main and drawn behind the folded docs2, where opened it would come in
//   front over docs2's header: it stays folded, drawn back where its chain was.
std::vector<unsigned> SeedsToPlay() {
    unsigned first = 1;
    unsigned count = 3;
    std::vector<unsigned> once{
        256,    305,    327,    9222,   38001,  80075,  123065, 146462, 151541, 153244, 154094, 161004,
        164542, 166937, 168195, 171653, 175066, 176010, 176781, 179319, 181388, 183658, 208180, 211925,
        210382, 209967, 210956, 206359, 216409, 221161, 214661, 217314, 218087, 220027, 229402, 122502,
        221760, 230242, 215023, 228432, 222283, 232519, 232169, 224862, 214165, 234902, 228661, 223862,
        241540, 248397, 255018, 255371, 251158, 265527, 274208, 274808, 275417, 275867, 276124, 132002,
        278990, 280954, 276568, 279147, 287508, 270183, 298238, 155098, 258368, 304402, 305886, 141409,
        312184, 258720, 311663, 316041, 306844, 318334, 258555, 316436, 315894, 312078, 311899, 310083,
        321902, 332046, 330833, 334148, 331871, 321832, 321526, 317294, 318081, 321672, 320708, 150888,
        341211, 332388, 319490, 332864, 336192, 343607, 343220, 340335, 339138, 336480, 347249, 346934,
        347378, 347209, 346158, 351645, 352538, 354626, 363304, 358007, 358565, 358828, 372008, 368584,
        377616, 381990, 379821, 397165, 161663, 400135, 407811, 407642, 408242, 412281, 405894, 150093,
        300002, 413619, 413996, 415304, 300084, 423487};
    if (const char* asked = std::getenv("QELD_WINDOW_SEEDS")) {
        std::sscanf(asked, "%u:%u", &first, &count);
        once.clear();
    }
    std::vector<unsigned> seeds(count);
    std::iota(seeds.begin(), seeds.end(), first);
    std::ranges::copy(once, std::back_inserter(seeds));
    return seeds;
}

constexpr int STEPS = 14;

// Where and before which step the walk keeps the game's data folder, if it is asked to.
struct KeptFolder {
    std::filesystem::path folder;
    int step = 0;
};

std::optional<KeptFolder> FolderToKeep() {
    const char* asked = std::getenv("QELD_WINDOW_KEEP");
    const std::string_view keep = asked ? asked : "";
    const size_t colon = keep.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    return KeptFolder{std::filesystem::absolute(keep.substr(0, colon)),
                      std::atoi(std::string(keep.substr(colon + 1)).c_str())};
}

int FailuresSoFar() {
    return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

TEST_P(WindowsWander, WindowsStayWhereThePlayerPutThem) {
    PlayTheWalks();
}

// The same walks, but that the app may end and start again while the screen stands turned: the turn back then
// gives what it gives without the restart.
TEST_P(WindowsWander, ARestartWhileTurnedChangesNoTurnBack) {
    if (!CanTurn())
        GTEST_SKIP() << "The desktop does not turn.";
    restartsWhileTurned = true;
    PlayTheWalks();
}

} // namespace

void WindowsWander::PlayTheWalks() {
    const std::optional<KeptFolder> keep = FolderToKeep();
    for (const unsigned next : SeedsToPlay()) {
        seed = next;
        if (runtime)
            Kill();
        for (const auto& entry : std::filesystem::directory_iterator(data.path))
            std::filesystem::remove_all(entry.path());
        random.seed(seed);
        restartDraws.seed(seed);
        sizes.clear();
        foldedByTheGame.clear();
        laidByATurn.clear();
        played.clear();
        const int failuresBefore = FailuresSoFar();
        Start();
        try {
            for (step = 0; step < STEPS && FailuresSoFar() == failuresBefore; ++step) {
                if (keep && step == keep->step)
                    Restart(keep->folder);
                Play(NextAction());
            }
        } catch (const std::exception& failure) {
            ADD_FAILURE() << Where() << ": " << failure.what();
        }
        if (FailuresSoFar() != failuresBefore) {
            std::cout << "The walk of seed " << seed << ": " << fmt::format("{}", fmt::join(played, ", "))
                      << "\n";
            SaveScreenshot(fmt::format("wander_{}_{}", GetParam().name, seed));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(On, WindowsWander, SixDevices(), DeviceName);

} // namespace qeld
