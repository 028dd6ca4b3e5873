"""The one-shot sounds. Each function is named after its event and makes one take of it.

`take` counts from 0. Takes that have a pitch pick different notes of the pentatonic scale, so a
program that harvests for hours plays a little tune, and nothing clashes with the music.
"""

from synth import (bell, bubble, glide, grains, hz, kalimba, knock, marimba, mix, noise, pluck, puff, run, strike, struck,
                   swell, thud)


def _pick(notes, take):
    return notes.split()[take % len(notes.split())]


def _rustle(random, seconds, low, high):
    return grains(random, round(seconds * 70), seconds, lambda: puff(random, 0.04, low, high))


def _gravel(random, count, seconds, low, high):
    return grains(random, count, seconds, lambda: knock(random.uniform(low, high), 0.04))


def _coins(random, count, seconds):
    return grains(random, count, seconds, lambda: bell(random.choice(["C7", "D7", "E7", "G7", "A6"]), 0.18))


def harvest_grass(random, take):
    return mix(puff(random, 0.17, 1800, 5500, 0.03), (0.03, 0.35 * marimba(_pick("C5 D5 E5 G5", take), 0.2)))


def harvest_bush(random, take):
    return mix(0.6 * _rustle(random, 0.2, 1000, 4000), 0.5 * knock(hz(_pick("G4 A4 C5", take))))


def harvest_tree(random, take):
    note = _pick("C4 D4 A3", take)
    return mix(knock(hz(note), 0.2), 0.6 * puff(random, 0.04, 800, 3500), (0.07, 0.2 * _rustle(random, 0.25, 900, 3200)))


def harvest_carrot(random, take):
    return mix(0.6 * puff(random, 0.09, 300, 1400, 0.02), (0.05, bubble(hz(_pick("E4 G4 A4", take)), 0.11)))


def harvest_pumpkin(random, take):
    note = _pick("G3 A3 E3", take)
    return mix(thud(hz(note), 0.24), 0.4 * puff(random, 0.06, 300, 1200), (0.1, 0.4 * thud(hz(note) * 1.5, 0.14)))


def harvest_sunflower(random, take):
    return mix(0.3 * puff(random, 0.1, 2000, 5000), 0.5 * run(kalimba, _pick("E5,A5 G5,C6 D5,G5", take).replace(",", " "), 0.06,
                                                              seconds=0.4))


def harvest_cactus(random, take):
    return mix(pluck(_pick("A4 C5 D5", take), 0.22), 0.25 * _gravel(random, 5, 0.1, 1800, 3000))


def harvest_bamboo(random, take):
    pitch = hz(_pick("D5 E5 G5", take))
    return mix(0.5 * puff(random, 0.05, 2500, 7000), knock(pitch, 0.16), (0.09, 0.6 * knock(pitch * 0.75, 0.18)))


def harvest_treasure_chest(random, take):
    return mix(0.8 * knock(220), (0.05, 0.5 * run(bell, "C5 G5 C6 E6", 0.07, seconds=0.6)), (0.12, 0.16 * _coins(random, 9, 0.4)))


def plant(random, take):
    return mix(0.7 * puff(random, 0.07, 200, 900), (0.02, 0.6 * bubble(hz(_pick("G3 A3 C4", take)), 0.13)))


def till(random, take):
    return mix(puff(random, 0.22, 350, 1900, 0.04), 0.15 * _gravel(random, 6, 0.16, 500, 1200))


def item_pickup(random, take):
    return mix(0.4 * bell("G6", 0.05), (0.035, bell(_pick("C6 D6 E6 A6", take), 0.22)))


def use_water(random, take):
    return mix(0.45 * puff(random, 0.35, 1500, 5000, 0.05), 0.4 * grains(random, 9, 0.3, lambda: bubble(random.uniform(450, 1100))))


def use_fertilizer(random, take):
    shake = puff(random, 0.08, 3000, 7000, 0.015)
    return mix(shake, (0.09, 0.7 * shake), (0.06, 0.25 * run(kalimba, "C5 E5 " + _pick("A5 G5", take), 0.05, seconds=0.25)))


def swap_plants(random, take):
    low, high = hz(_pick("G4 A4", take)), hz(_pick("C5 D5", take))
    crossing = glide([low, high], 0.18) + glide([high, low], 0.18)
    return (0.3 * crossing + noise(random, 0.18, 700, 2500)) * swell(0.18)


def spawn_maze(random, take):
    return mix(0.4 * _rustle(random, 0.6, 600, 3000), 0.6 * run(marimba, "A3 C4 D4 E4 G4 A4 C5", 0.065))


def dinosaur_eat_apple(random, take):
    return mix(_rustle(random, 0.07, 900, 4500), 0.5 * thud(190, 0.08), (0.12, 0.7 * _rustle(random, 0.06, 600, 3000)),
               (0.2, 0.4 * bubble(hz(_pick("C4 D4 E4", take)))))


def dinosaur_death(random, take):
    groan = glide([hz("E4"), hz("G4"), hz("D4"), hz("G3")], 0.55, (1, 0.5, 0.35, 0.15)) * swell(0.55)
    return mix(0.5 * groan, (0.35, 0.5 * _gravel(random, 10, 0.35, 600, 1400)))


def unlock(random, take):
    return mix(run(marimba, "C5 E5 G5", 0.08), (0.24, bell("C6", 1.1)), (0.24, 0.6 * run(pluck, "C4 G4 E5", 0.015)))


def cosmetic_unlock(random, take):
    return mix(run(kalimba, "G5 A5 C6 E6 D6 G6", 0.075, seconds=0.6), (0.37, 0.2 * _coins(random, 6, 0.4)))


def button_hovered(random, take):
    return marimba("G5", 0.05)


def button_pressed(random, take):
    return mix(marimba(_pick("C5 D5", take), 0.11), 0.2 * puff(random, 0.015, 1500, 4000, 0.001))


def key_down(random, take):
    """A key of the code keyboard bottoming out: a short, dull tick, soft enough for fast typing."""
    return mix(0.8 * knock(random.uniform(1700, 1900), 0.035), 0.5 * thud(190, 0.04),
               0.25 * puff(random, 0.012, 2500, 6000, 0.0005))


def key_up(random, take):
    """The same key springing back: lighter and higher than its press."""
    return mix(0.6 * knock(random.uniform(2300, 2500), 0.025), 0.15 * puff(random, 0.008, 3000, 7000, 0.0005))


def key_click(random, take):
    """The plain click that a phone's own keyboard gives."""
    return mix(knock(3200, 0.018), 0.1 * puff(random, 0.006, 4000, 8000, 0.0003))


def dig_dirt(random, take):
    return mix(0.6 * thud(random.uniform(110, 135)), puff(random, 0.2, 250, 1500), (0.04, 0.1 * _gravel(random, 5, 0.15, 400, 900)))


def dig_rock(random, take):
    return mix(0.7 * knock(random.uniform(750, 950), 0.07), 0.5 * thud(150, 0.1), 0.35 * _gravel(random, 10, 0.2, 900, 2400))


def dig_pumpkin(random, take):
    return mix(knock(hz(_pick("E4 D4", take)), 0.22), 0.6 * puff(random, 0.14, 500, 2200), 0.4 * thud(130))


def dig_mushroom(random, take):
    pitch = hz(_pick("C4 E4 G4", take))
    return glide([pitch * 0.6, pitch * 1.3, pitch * 0.85, pitch * 1.1, pitch, pitch], 0.3, (1, 0.2)) * strike(0.3, 0.01)


def dig_ore(random, take):
    ring = struck(hz(_pick("A5 C6 D6", take)), 0.4, ((1, 1, 1), (2.76, 0.4, 0.5), (5.4, 0.12, 0.25)))
    return mix(0.6 * ring, 0.7 * dig_rock(random, take))


def place_block(random, take):
    return mix(thud(hz(_pick("C3 D3", take)), 0.14), 0.6 * knock(hz(_pick("G4 A4", take)), 0.07), 0.3 * puff(random, 0.05, 400, 1800))


def correct_sweeper_reveal(random, take):
    return run(bell, "G5 " + _pick("C6 D6 E6", take), 0.07, seconds=0.3)


def pyramid_completed(random, take):
    chord = run(pluck, "C3 G3 E4 C5", 0.02, seconds=1.6)
    return mix(run(marimba, "C4 E4 G4 A4 C5 E5 G5", 0.075), (0.55, chord), (0.55, 0.7 * run(bell, "C6 E6 G6", 0.12, seconds=1.3)))


def voxel_hover_changed(random, take):
    return knock(hz(_pick("C6 D6", take)), 0.03)


def tooltip_appeared(random, take):
    return glide([hz("E5"), hz("G5"), hz("G5")], 0.09) * swell(0.09)


def stop_code_execution(random, take):
    return run(marimba, "G4 C4", 0.09, seconds=0.3)


def code_error(random, take):
    return run(pluck, "F4 B3", 0.13, seconds=0.45)


def clear_called(random, take):
    return mix(noise(random, 0.5, 600, 3500) * swell(0.5), (0.08, 0.3 * run(kalimba, "A5 G5 E5 C5", 0.07, seconds=0.4)))


def place_dynamite(random, take):
    # The fuse sizzles low and quietly: a bright hiss grates when a program plants a whole field.
    return mix(0.6 * knock(hz("E4"), 0.08), (0.05, 0.3 * puff(random, 0.45, 1500, 3800, 0.04)),
               (0.08, 0.08 * _gravel(random, 12, 0.4, 1200, 2200)))


def dig_into_sweeper_mine(random, take):
    return mix(0.6 * knock(1400, 0.04), (0.06, 0.5 * run(bell, "B5 F5 B5 F5", 0.085, seconds=0.14)))


def explosion(random, take):
    return mix(thud(random.uniform(55, 70), 0.6), 2.2 * puff(random, 1.1, 60, 520), puff(random, 0.25, 400, 2600),
               (0.2, 0.08 * _gravel(random, 22, 0.7, 350, 1500)))


def avalanche_start(random, take):
    return mix(1.6 * puff(random, 0.8, 80, 480, 0.08), 0.2 * _gravel(random, 20, 0.55, 220, 750))


def avalanche_collision(random, take):
    return mix(thud(random.uniform(95, 160), 0.11), 0.6 * puff(random, 0.07, 250, 1100))
