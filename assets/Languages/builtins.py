"""The functions and names that every Qeld program can use.

This file helps an outside editor to complete and explain your code. The game never runs it, so
changing it changes nothing on the farm. Delete it to get a fresh copy.

The drone's language looks like Python but is smaller: it has no classes, no exceptions and no
libraries, and type hints like the ones below are not part of it.
"""

from __future__ import annotations

from typing import Any, Callable, Iterable, Sequence, Sized


class Direction:
    """One of North, East, South and West."""


class Drone:
    """A handle for a drone that spawn_drone() started."""


class Entity:
    """One of the Entities."""


class Ground:
    """One of the Grounds."""


class Hat:
    """One of the Hats."""


class Item:
    """One of the Items."""


class Leaderboard:
    """One of the Leaderboards."""


class Unlock:
    """One of the Unlocks."""


North = Direction()
"""The direction away from you, up the screen."""

East = Direction()
"""The direction to the right."""

South = Direction()
"""The direction toward you, down the screen."""

West = Direction()
"""The direction to the left."""


class Entities:
    """Everything that can stand on a tile."""

    Apple: Entity
    Bamboo: Entity
    Bush: Entity
    Cactus: Entity
    Carrot: Entity
    Dead_Pumpkin: Entity
    Dinosaur: Entity
    Dynamite: Entity
    Grass: Entity
    Hedge: Entity
    Pumpkin: Entity
    Rice: Entity
    Sunflower: Entity
    Treasure: Entity
    Tree: Entity
    Underground_Treasure: Entity


class Grounds:
    """Every kind of ground."""

    Basalt: Ground
    Bedrock: Ground
    Block_Blue: Ground
    Block_Green: Ground
    Block_Red: Ground
    Clay: Ground
    Coal: Ground
    Dirt: Ground
    Dry_Rice_Terrace: Ground
    Dynamite: Ground
    Grassland: Ground
    Iron: Ground
    Limestone: Ground
    Loam: Ground
    Mushroom: Ground
    Peat: Ground
    Petrified_Pumpkin: Ground
    Quartz: Ground
    Rice_Terrace: Ground
    Rock: Ground
    Sand: Ground
    Soil: Ground
    Soot: Ground
    Treasure_Goal: Ground
    Treasure_Map: Ground
    Treasure_Path: Ground


class Items:
    """Everything that you can own."""

    Bamboo: Item
    Block: Item
    Bone: Item
    Cactus: Item
    Carrot: Item
    Coal: Item
    Dynamite: Item
    Fertilizer: Item
    Gold: Item
    Hay: Item
    Iron: Item
    Mushroom: Item
    Power: Item
    Pumpkin: Item
    Quartz: Item
    Rice: Item
    Water: Item
    Weird_Substance: Item
    Wood: Item


class Hats:
    """Every hat."""

    Bamboo_Hat: Hat
    Bucket: Hat
    Cactus_Hat: Hat
    Cap: Hat
    Carrot_Hat: Hat
    Chef_Hat: Hat
    Coal_Hat: Hat
    Dinosaur_Hat: Hat
    Dynamite_Hat: Hat
    Explosive_Drill_Hat: Hat
    Gold_Hat: Hat
    Gold_Trophy_Hat: Hat
    Golden_Cactus_Hat: Hat
    Golden_Carrot_Hat: Hat
    Golden_Gold_Hat: Hat
    Golden_Pumpkin_Hat: Hat
    Golden_Sunflower_Hat: Hat
    Golden_Tree_Hat: Hat
    Mining_Hat: Hat
    Mushroom_Hat: Hat
    Party_Hat: Hat
    Pumpkin_Hat: Hat
    Quartz_Hat: Hat
    Rice_Hat: Hat
    Silver_Trophy_Hat: Hat
    Straw_Hat: Hat
    Sunflower_Hat: Hat
    Top_Hat: Hat
    Traffic_Cone: Hat
    Traffic_Cone_Stack: Hat
    Tree_Hat: Hat
    Wizard_Hat: Hat
    Wood_Trophy_Hat: Hat


class Unlocks:
    """Every research."""

    Auto_Unlock: Unlock
    Bamboo: Unlock
    Blocks: Unlock
    Cactus: Unlock
    Carrots: Unlock
    Coal: Unlock
    Costs: Unlock
    Debug: Unlock
    Debug_2: Unlock
    Dictionaries: Unlock
    Dinosaurs: Unlock
    Dynamite: Unlock
    Expand: Unlock
    Explosive_Drill: Unlock
    Fertilizer: Unlock
    For: Unlock
    Functions: Unlock
    Grass: Unlock
    Hats: Unlock
    If: Unlock
    Import: Unlock
    Iron: Unlock
    Jump: Unlock
    Leaderboard: Unlock
    Lists: Unlock
    Loops: Unlock
    Mazes: Unlock
    Measure: Unlock
    Megafarm: Unlock
    Mining: Unlock
    Mushrooms: Unlock
    Operators: Unlock
    Ore_Boost: Unlock
    Petrified_Pumpkins: Unlock
    Plant: Unlock
    Polyculture: Unlock
    Prospecting: Unlock
    Pumpkins: Unlock
    Pyramid: Unlock
    Quartz: Unlock
    Rice: Unlock
    Senses: Unlock
    Simulation: Unlock
    Soils: Unlock
    Speed: Unlock
    Sunflowers: Unlock
    Timing: Unlock
    Treasure_Map: Unlock
    Trees: Unlock
    Underground_Leaderboard: Unlock
    Underground_Senses: Unlock
    Utilities: Unlock
    Variables: Unlock
    Watering: Unlock


class Leaderboards:
    """Every leaderboard."""

    Bamboo: Leaderboard
    Bamboo_Single: Leaderboard
    Bone: Leaderboard
    Bone_Single: Leaderboard
    Cactus: Leaderboard
    Cactus_Single: Leaderboard
    Carrot: Leaderboard
    Carrot_Single: Leaderboard
    Coal: Leaderboard
    Coal_Single: Leaderboard
    Dynamite: Leaderboard
    Dynamite_Single: Leaderboard
    Fastest_Deep_Reset: Leaderboard
    Fastest_Reset: Leaderboard
    Gold: Leaderboard
    Gold_Single: Leaderboard
    Hay: Leaderboard
    Hay_Single: Leaderboard
    Iron: Leaderboard
    Iron_Single: Leaderboard
    Mushroom: Leaderboard
    Mushroom_Single: Leaderboard
    Petrified_Pumpkin: Leaderboard
    Petrified_Pumpkin_Single: Leaderboard
    Power: Leaderboard
    Power_Single: Leaderboard
    Pumpkin: Leaderboard
    Pumpkin_Single: Leaderboard
    Pyramid: Leaderboard
    Pyramid_Single: Leaderboard
    Quartz: Leaderboard
    Quartz_Single: Leaderboard
    Rice: Leaderboard
    Rice_Single: Leaderboard
    Treasure_Map: Leaderboard
    Treasure_Map_Single: Leaderboard
    Wood: Leaderboard
    Wood_Single: Leaderboard


def harvest() -> bool:
    """Harvests what is under the drone. A plant that is not ripe yet is lost and gives nothing.

    Gives back `True` if there was something to take away, else `False`.
    Takes 200 ticks, or 1 when it fails.

    Example:
        harvest()
    """


def can_harvest() -> bool:
    """Asks whether the plant under the drone is ripe.

    Gives back `True` or `False`.
    Takes 1 tick.

    Example:
        if can_harvest():
            harvest()
    """


def plant(entity: Entity) -> bool:
    """Pays for a plant and puts it under the drone. The tile must be free (grass does not count)
    and its ground must suit the plant.

    Gives back `True` if it was planted, else `False`.
    Takes 200 ticks, or 1 when it fails.

    Example:
        plant(Entities.Bush)
    """


def till() -> None:
    """Turns the ground under the drone into soil, or soil back into grassland. What grew there is
    lost.

    Takes 200 ticks.

    Example:
        till()
        plant(Entities.Carrot)
    """


def swap(direction: Direction) -> bool:
    """Swaps the plant under the drone with its neighbour in that direction. It does not reach
    across the edge of the farm.

    Gives back `True` if they were swapped, else `False`.
    Takes 200 ticks, or 1 when it fails.

    Example:
        if measure() > measure(East):
            swap(East)
    """


def use_item(item: Item, amount: int = 1) -> bool:
    """Uses water, fertilizer, weird substance or dynamite on the tile under the drone. Leave the
    amount out to use one. Weird substance on a maze's treasure moves it, 300 times at most.

    Gives back `True` if it was used, else `False`, as on a treasure that has moved 300 times.
    Takes 200 ticks, or 1 when it fails.

    Example:
        use_item(Items.Water)
    """


def move(direction: Direction) -> bool:
    """Flies one tile `North`, `East`, `South` or `West`. A drone that leaves one edge of the farm
    comes back in on the other side.

    Gives back `True` if the drone moved, `False` if the way was blocked.
    Takes 200 ticks, or 1 when it fails.

    Example:
        move(North)
    """


def can_move(direction: Direction) -> bool:
    """Asks whether the way is free in that direction, without moving.

    Gives back `True` or `False`.
    Takes 1 tick.

    Example:
        if can_move(East):
            move(East)
    """


def get_pos_x() -> int:
    """Tells which column the drone is in. The west edge is `0`, and the number grows toward the
    east.

    Gives back a number.
    Takes 1 tick.

    Example:
        while get_pos_x() > 0:
            move(West)
    """


def get_pos_y() -> int:
    """Tells which row the drone is in. The south edge is `0`, and the number grows toward the
    north.

    Gives back a number.
    Takes 1 tick.

    Example:
        while get_pos_y() > 0:
            move(South)
    """


def get_world_size() -> int:
    """Tells how many tiles long the farm is from south to north.

    Gives back a number.
    Takes 1 tick.

    Example:
        for i in range(get_world_size()):
            move(North)
    """


def get_entity_type(direction: Direction | None = None) -> Entity | None:
    """Tells what stands under the drone. Give a direction to look at a neighbouring tile instead.

    Gives back one of the `Entities`, or `None` for an empty tile.
    Takes 1 tick.

    Example:
        if get_entity_type() == None:
            plant(Entities.Bush)
    """


def get_ground_type(direction: Direction | None = None) -> Ground:
    """Tells which ground is under the drone. Give a direction to look at a neighbouring tile
    instead.

    Gives back one of the `Grounds`.
    Takes 1 tick.

    Example:
        if get_ground_type() != Grounds.Soil:
            till()
    """


def get_water() -> float:
    """Tells how wet the ground under the drone is.

    Gives back a number from `0` (dry) to `1` (soaked).
    Takes 1 tick.

    Example:
        if get_water() < 0.5:
            use_item(Items.Water)
    """


def measure(direction: Direction | None = None) -> Any:
    """Reads what a plant or a block has to tell, such as the petals of a sunflower or the size of
    a cactus. Give a direction to measure a neighbouring tile instead.

    Gives back a number, a position or a string, or `None` if there is nothing to measure.
    Takes 1 tick.

    Example:
        petals = measure()
    """


def get_companion() -> tuple[Entity, tuple[int, int]] | None:
    """Asks the plant under the drone which companion it wishes for, and where.

    Gives back `(entity, (x, y))`, or `None` if it has no wish.
    Takes 1 tick.

    Example:
        kind, (x, y) = get_companion()
    """


def num_items(item: Item) -> float:
    """Tells how much of an item you have.

    Gives back a number.
    Takes 1 tick.

    Example:
        if num_items(Items.Hay) < 100:
            harvest()
    """


def get_cost(thing: Entity | Unlock, level: int | None = None) -> dict[Item, float] | None:
    """Tells what a plant costs, or the next level of a research. For a research you may add a
    level, to ask what the step up from that level costs.

    Gives back a dictionary of items and amounts, which is empty when there is nothing to pay.
    Takes 1 tick.

    Example:
        cost = get_cost(Entities.Carrot)
    """


def unlock(research: Unlock) -> bool:
    """Buys the next level of a research, at the same price as in the research tree.

    Gives back `True` if it was bought, else `False`.
    Takes 200 ticks, or 1 when it fails.

    Example:
        unlock(Unlocks.Speed)
    """


def num_unlocked(thing: Unlock | Entity | Item | Hat) -> int:
    """Tells the level of a research, or whether you have unlocked a plant, an item or a hat.

    Gives back the level, which is `0` while it is locked.
    Takes 1 tick.

    Example:
        if num_unlocked(Unlocks.Trees) > 0:
            plant(Entities.Tree)
    """


def clear() -> None:
    """Wipes the farm back to grass, stops all other drones and puts this one back in the south-
    west corner. You keep your items and research.

    Takes 200 ticks.

    Example:
        clear()
    """


def change_hat(hat: Hat) -> None:
    """Puts on another of your hats.

    Takes 200 ticks.

    Example:
        change_hat(Hats.Straw_Hat)
    """


def do_a_flip() -> None:
    """The drone does a flip. It is also an easy way to wait.

    Takes one second, however fast the drone is.

    Example:
        do_a_flip()
    """


def pet_the_piggy() -> None:
    """Pets the piggy bank. It gives you nothing, but the piggy likes it.

    Takes one second, however fast the drone is.

    Example:
        pet_the_piggy()
    """


def tap() -> None:
    """Sends a tap to a companion app on your computer, if one is listening. Nothing happens on the
    farm.

    Takes a tenth of a second.

    Example:
        tap()
    """


def print(*values: Any) -> None:
    """Shows the values on a sign above the drone and writes them to the output.

    Takes one second, however fast the drone is.

    Example:
        print("Hay:", num_items(Items.Hay))
    """


def quick_print(*values: Any) -> None:
    """Writes the values to the output, with no sign and no waiting.

    Takes no time.

    Example:
        quick_print(get_pos_x(), get_pos_y())
    """


def set_execution_speed(speed: float) -> None:
    """Slows the program down for this run. `1` is the speed of a new drone and `0.1` the slowest.
    A number below that, or above your top speed, means full speed.

    Takes 200 ticks.

    Example:
        set_execution_speed(0.5)
    """


def set_world_size(size: int) -> None:
    """Shrinks the farm to this many tiles a side for this run. Everything on it is cleared away.
    A size below `3` leaves the farm as it is, or gives back the whole farm once this run has
    shrunk it.

    Takes 200 ticks.

    Example:
        set_world_size(3)
    """


def get_time() -> float:
    """Reads the farm's clock. Subtract two readings to see how long something took.

    Gives back a number of seconds.
    Takes no time.

    Example:
        start = get_time()
        harvest()
        quick_print(get_time() - start)
    """


def get_tick_count() -> int:
    """Tells how many ticks this drone has used since it started.

    Gives back a number.
    Takes no time.

    Example:
        quick_print(get_tick_count())
    """


def simulate(
    file: str,
    research: Iterable[Any],
    items: dict[Item, float],
    variables: dict[str, Any],
    seed: int,
    speedup: float,
) -> float | None:
    """Runs a file on a pretend farm that starts with the research, items and variables you give.
    The same seed brings the same luck, and a negative one new luck every time. Your own farm
    waits and is not touched.

    Gives back the seconds that the run took. Only the game's own farm can start one: anywhere
    else the call is skipped with a warning.
    Takes 200 ticks.

    Example:
        simulate("test", Unlocks, {}, {}, 1, 20)
    """


def leaderboard_run(board: Leaderboard, file: str, speedup: float) -> None:
    """Starts a timed attempt at a leaderboard with the program in that file. The speed-up only
    shortens your wait; it does not change the result. Only the game's own farm can start one:
    anywhere else the call is skipped with a warning.

    Takes 200 ticks.

    Example:
        leaderboard_run(Leaderboards.Hay, "race", 100)
    """


def spawn_drone(task: Callable[..., Any], *arguments: Any) -> Drone | None:
    """Starts another drone on this tile. It runs one of your functions, with any further
    arguments, on its own copy of all variables, and leaves when that is done.

    Gives back a handle for the new drone, or `None` if all drones are busy.
    Takes 200 ticks, or 1 when it fails.

    Example:
        def work():
            harvest()

        spawn_drone(work)
    """


def num_drones() -> int:
    """Tells how many drones are working right now.

    Gives back a number.
    Takes 1 tick.

    Example:
        while num_drones() > 1:
            pass
    """


def max_drones() -> int:
    """Tells how many drones can work at the same time.

    Gives back a number.
    Takes 1 tick.

    Example:
        free = max_drones() - num_drones()
    """


def wait_for(drone: Drone) -> Any:
    """Waits until that drone has finished.

    Gives back what its function returned.
    Takes 1 tick, and the wait.

    Example:
        drone = spawn_drone(work)
        result = wait_for(drone)
    """


def has_finished(drone: Drone) -> bool:
    """Asks whether that drone has finished, without waiting for it.

    Gives back `True` or `False`.
    Takes 1 tick.

    Example:
        while not has_finished(drone):
            do_a_flip()
    """


def dig() -> bool:
    """Digs away the block under the drone and collects it. Loose ground around the hole may cave
    in.

    Gives back `True`.
    Takes a second for each point of hardness, and less with better Mining.

    Example:
        dig()
    """


def get_pos_z(direction: Direction | None = None) -> int:
    """Tells how high the ground under the drone is: `0` at the surface, `-3` three blocks down.
    Give a direction to ask about a neighbouring tile instead.

    Gives back a number.
    Takes 1 tick.

    Example:
        while get_pos_z() > -5:
            dig()
    """


def get_hardness(direction: Direction | None = None) -> int | None:
    """Tells how hard the top block is. Harder blocks take longer to dig. Give a direction to ask
    about a neighbouring tile instead.

    Gives back a number, or `None` outside the farm.
    Takes 1 tick.

    Example:
        if get_hardness() < 3:
            dig()
    """


def get_stability(direction: Direction | None = None) -> int | None:
    """Tells how high above the floor of a hole beside it the top block can stand without caving
    in. Give a direction to ask about a neighbouring tile instead.

    Gives back a number, or `None` outside the farm.
    Takes 1 tick.

    Example:
        quick_print(get_stability(East))
    """


def prospect_iron() -> Direction | None:
    """Spends one coal to point the way to the nearest iron.

    Gives back a direction, or `None` if the iron is straight below, none is in range or you
    have no coal.
    Takes 1 tick.

    Example:
        way = prospect_iron()
        if way != None:
            move(way)
    """


def prospect_quartz() -> float | None:
    """Spends one iron to tell how far away the nearest quartz is, in a straight line.

    Gives back a distance in blocks, or `None` if none is in range or you have no iron.
    Takes 1 tick.

    Example:
        distance = prospect_quartz()
    """


def place(ground: Ground) -> bool:
    """Spends one `Items.Block` to put a coloured block or sand on top of the tile under the drone.

    Gives back `True` if it was placed, else `False`.
    Takes 200 ticks, or 1 when it fails.

    Example:
        place(Grounds.Block_Red)
    """


def push(direction: Direction) -> bool:
    """Pushes the mushroom or coloured block under the drone onto the neighbouring tile, which must
    be lower. The drone stays on its tile.

    Gives back `True` if the block moved, else `False`.
    Takes 200 ticks, or 1 when it fails.

    Example:
        push(East)
    """


def can_push(direction: Direction) -> bool:
    """Asks whether the block under the drone could be pushed in that direction.

    Gives back `True` or `False`.
    Takes 1 tick.

    Example:
        if can_push(East):
            push(East)
    """


def jump(research: Unlock) -> None:
    """Takes the whole farm down to just above what that research adds to the underground.
    Everything on the farm is cleared away. It works once per run.

    Takes 200 ticks.

    Example:
        jump(Unlocks.Iron)
    """


def hover(height: int) -> bool:
    """Sets how high the drone flies above the ground, from `0` to `18`. The usual height is `1`.

    Gives back `True` if the drone went to that height, else `False`: for a height outside `0` to
    `18`, under a hat that keeps the drone low, or over bamboo taller than the height.
    Takes 200 ticks, or 1 when it fails.

    Example:
        hover(3)
    """


def get_hover() -> int:
    """Tells how high the drone flies above the ground.

    Gives back a number.
    Takes 1 tick.

    Example:
        hover(get_hover() + 1)
    """


def range(start: float, stop: float | None = None, step: float = 1) -> Sequence[int]:
    """Counts from `start` up to just before `stop`. With only one number it counts from `0`, so
    `range(3)` is 0, 1, 2.

    Gives back the numbers, ready for a `for` loop.
    Takes 1 tick.

    Example:
        for i in range(3):
            do_a_flip()
    """


def len(collection: Sized) -> int:
    """Counts the elements of a list, tuple, set, dictionary or range, or the letters of a string.

    Gives back a number.
    Takes 1 tick.

    Example:
        count = len([4, 7, 9])
    """


def min(*values: Any) -> Any:
    """Finds the smallest of several values, or of the elements of one collection.

    Gives back the smallest.
    Takes about 1 tick for each value.

    Example:
        smallest = min(4, 7, 2)
    """


def max(*values: Any) -> Any:
    """Finds the largest of several values, or of the elements of one collection.

    Gives back the largest.
    Takes about 1 tick for each value.

    Example:
        largest = max([4, 7, 2])
    """


def abs(number: float) -> float:
    """Drops the minus sign of a number.

    Gives back a number that is `0` or more.
    Takes 1 tick.

    Example:
        distance = abs(3 - get_pos_x())
    """


def random() -> float:
    """Picks a number by chance.

    Gives back a number from `0` up to just below `1`.
    Takes 1 tick.

    Example:
        if random() < 0.5:
            do_a_flip()
    """


def str(value: Any = "") -> str:
    """Turns any value into text, just as it would be printed.

    Gives back a string.
    Takes 1 tick.

    Example:
        label = "Row " + str(3)
    """


def list(collection: Iterable[Any] = ()) -> list[Any]:
    """Makes a new list: an empty one, or one with the elements of a collection. Use it to copy a
    list.

    Gives back the new list.
    Takes 1 tick, and 1 for each element.

    Example:
        numbers = list(range(5))
    """


def set(collection: Iterable[Any] = ()) -> set[Any]:
    """Makes a new set: an empty one, or one with each element of a collection once.

    Gives back the new set.
    Takes 1 tick, and 1 for each element.

    Example:
        visited = set()
    """


def dict(original: dict[Any, Any] | None = None) -> dict[Any, Any]:
    """Makes a new dictionary: an empty one, or a copy of another.

    Gives back the new dictionary.
    Takes 1 tick, and 2 for each key.

    Example:
        copy = dict({1: 2})
    """


def append(elements: list[Any], value: Any) -> None:
    """Puts a value at the end of a list.

    Takes 1 tick.

    Example:
        numbers = [1, 2]
        numbers.append(3)
    """


def insert(elements: list[Any], index: int, value: Any) -> None:
    """Puts a value into a list at that position. The elements from there on move up by one.

    Takes 1 tick, and 1 for each element that moves.

    Example:
        numbers = [1, 3]
        numbers.insert(1, 2)
    """


def pop(elements: list[Any] | dict[Any, Any], where: Any = -1) -> Any:
    """Takes an element out of a list by its position (the last one if you give none), or out of a
    dictionary by its key.

    Gives back the value that was taken out.
    Takes about 1 tick, and 1 for each element that moves.

    Example:
        numbers = [1, 2, 3]
        last = numbers.pop()
    """


def remove(elements: list[Any] | set[Any], value: Any) -> None:
    """Takes the first element that equals the value out of a list or a set. It is an error if
    there is none.

    Takes about 1 tick for a set, and 1 for each element of a list.

    Example:
        numbers = [1, 2, 3]
        numbers.remove(2)
    """


def add(elements: set[Any], value: Any) -> None:
    """Puts a value into a set. Nothing changes if it is there already.

    Takes about 1 tick.

    Example:
        visited = set()
        visited.add((0, 0))
    """
