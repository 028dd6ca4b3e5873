#!/usr/bin/python3
"""Writes the built-in colour themes (assets/Themes) and their palette (assets/PortPalette.json).

A theme has some eighty colours. Each is given here by the twenty that make its character; the rest
are mixed from those, so that every theme uses its colours in the same way.
"""

import json
from pathlib import Path
from types import SimpleNamespace

ASSETS = Path(__file__).resolve().parents[2] / "assets"

SEEDS = {
    "Default": dict(
        sky="#9CCFDD", paper="#1A1F2B", page="#222836", frame="#2F374A", button="#4A5672",
        text="#EBEEF4", muted="#A3ADC2", on_button="#FFFFFF", accent="#F5B544", on_accent="#2A1F08",
        good="#2B7A57", bad="#FF8A80", comment="#8A96AD", string="#A8DB8F", number="#F8A978",
        keyword="#D3A5FA", function="#FFD982", builtin="#7CCDF5"),
    "Daylight": dict(
        sky="#BFE3EC", paper="#FFFDF8", page="#F7F3EA", frame="#E3DCCB", button="#CFC5AD",
        text="#2B2A33", muted="#5F5B57", on_button="#26231C", accent="#B4500A", on_accent="#FFFFFF",
        good="#9BD3A5", bad="#B3261E", comment="#6C7166", string="#27702F", number="#A84708",
        keyword="#7A35B8", function="#7A5A00", builtin="#0B62A8"),
    "High Contrast": dict(
        sky="#35566B", paper="#000000", page="#1C1C1C", frame="#383838", button="#1F4FC4",
        text="#FFFFFF", muted="#D6D6D6", on_button="#FFFFFF", accent="#FFE000", on_accent="#000000",
        good="#00702E", bad="#FF9C9C", comment="#BDBDBD", string="#7DFF7D", number="#FFB870",
        keyword="#FFA3FF", function="#FFF566", builtin="#66E8FF"),
    "Orchard": dict(
        sky="#B5D9B8", paper="#16211C", page="#1D2B24", frame="#2B3E34", button="#44604F",
        text="#EAF1E6", muted="#A5B8A8", on_button="#FFFFFF", accent="#F79B6B", on_accent="#2E1406",
        good="#23707F", bad="#FF9288", comment="#88A08E", string="#D5E08A", number="#F7B28A",
        keyword="#F49CB5", function="#FBE09A", builtin="#86DCC8"),
    "Dusk": dict(
        sky="#C9A6C0", paper="#211A2B", page="#2A2136", frame="#3C304D", button="#5E4A7A",
        text="#F3ECF6", muted="#B7A8C6", on_button="#FFFFFF", accent="#FFA98F", on_accent="#35130A",
        good="#2C7468", bad="#FF8FA0", comment="#9F90B3", string="#9FE0C0", number="#FFC27D",
        keyword="#FF9CCB", function="#F7E3A1", builtin="#A5BCFF"),
}

BLACK, WHITE = "#000000", "#FFFFFF"


def channels(color):
    return [int(color[i:i + 2], 16) for i in (1, 3, 5)]


def mix(start, end, share):
    return "#" + "".join(f"{round(a + (b - a) * share):02X}" for a, b in zip(channels(start), channels(end)))


def alpha(color, opacity):
    return f"{color}{round(opacity * 255):02X}"


def is_dark(seed):
    return sum(channels(seed.paper)) < 3 * 128


def states(seed, color):
    hovered = mix(color, WHITE, 0.08 if is_dark(seed) else 0.25)
    return dict(normal=color, highlighted=hovered, pressed=mix(color, BLACK, 0.16), selected=color,
                disabled=mix(color, seed.frame, 0.7), colorMultiplier=1, fadeDuration=0.08)


def text_input(seed):
    return dict(text=seed.text, selection=alpha(seed.builtin, 0.3), caret=seed.accent, caret_width=3)


def interface_colors(s):
    return dict(
        background=s.sky, text=text_input(s), window_frame=s.frame, scrollbar=alpha(s.muted, 0.55),
        button=states(s, s.button), button_text=s.on_button, dropdown_item=states(s, s.frame),
        dropdown_scrollbar=s.muted, dropdown_background=s.page, dropdown_text=s.text,
        slider=states(s, s.accent), slider_background=mix(s.page, s.text, 0.18), options_menu=s.frame,
        option_background=s.page, option_text=s.text, search_match=alpha(s.accent, 0.25),
        search_match_current=alpha(s.accent, 0.5), tooltip=mix(s.page, s.frame, 0.5),
        warning_overlay=alpha(BLACK, 0.6), warning_background=s.page, warning_message=s.text)


def docs_colors(s):
    # A light theme's tooltips are darker than its pages, and its links must stay legible on both.
    link = s.accent if is_dark(s) else mix(s.accent, s.text, 0.15)
    return dict(text=text_input(s), background=s.page, spoiler=s.button, spoiler_text=s.on_button,
                link=link, link_hover=mix(s.accent, s.text, 0.4))


def code_colors(s):
    return dict(
        text=text_input(s), exec_overlay=alpha(s.accent, 0.3), window_frame_exec=mix(s.frame, s.good, 0.45),
        background=s.paper, button_exec=states(s, s.good), breakpoint=s.bad, breakpoint_line=alpha(s.bad, 0.16),
        comment=s.comment, string=s.string, number=s.number, keyword=s.keyword, function=s.function,
        builtin=s.builtin, complete_background=s.frame, complete_text=s.text,
        complete_selected_background=s.accent, complete_selected_text=s.on_accent,
        error_background=mix(s.paper, s.bad, 0.12), error_title=s.bad, error_message=s.text, error_border=s.bad)


def unlock_colors(s):
    return dict(
        background=s.paper, box_background=s.page, not_unlockable=s.frame, already_unlocked=s.good,
        unaffordable=states(s, s.button), unlockable=states(s, s.accent), line_locked=mix(s.paper, s.text, 0.2),
        line_unlocked=mix(s.good, s.text, 0.2), unlock_count_background=s.button, unlock_count_text=s.on_button)


def palette_entry(s):
    return dict(accent=s.accent, accentInk=s.on_accent, mutedText=s.muted, card=s.paper,
                menuBackdrop=mix(s.paper, BLACK, 0.35) if is_dark(s) else mix(s.frame, s.muted, 0.25))


def write(path, document):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, indent=2) + "\n")


def main():
    seeds = {name: SimpleNamespace(**colors) for name, colors in SEEDS.items()}
    for name, s in seeds.items():
        write(ASSETS / "Themes" / f"{name.replace(' ', '')}.json",
              dict(theme_name=name, author="Qeld", theme_version=1, ui=interface_colors(s), docs=docs_colors(s),
                   code=code_colors(s), unlocks=unlock_colors(s)))
    write(ASSETS / "PortPalette.json", {name: palette_entry(s) for name, s in seeds.items()})


if __name__ == "__main__":
    main()
