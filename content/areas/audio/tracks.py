"""The music. Each track is two eight-bar strains, played through twice with other voices in front."""

from baker.audio import music
from baker.score import Score

CELESTA, GLOCKENSPIEL, VIBRAPHONE, MARIMBA, ACCORDION, GUITAR, STEEL_GUITAR = 8, 9, 11, 12, 21, 24, 25
UPRIGHT_BASS, BASS, VIOLIN, PIZZICATO, HARP, TIMPANI, STRINGS = 32, 33, 40, 45, 46, 47, 48
ELECTRIC_PIANO, TRUMPET, TROMBONE, TUBA, HORN, BRASS, OBOE, CLARINET = 4, 56, 57, 58, 60, 61, 68, 71
FLUTE, PAN_FLUTE, KOTO = 73, 75, 107

STRAIN = 8


def arrange(tempo, strains, leads, beats=4):
    """A score of the (chords, tune) strains in turn, one (instrument, octave) of `leads` to each; and all its chords."""
    score = Score(tempo, STRAIN * len(leads), beats)
    order = [strains[index % len(strains)] for index in range(len(leads))]
    for index, ((_, tune), (instrument, octave)) in enumerate(zip(order, leads)):
        score.melody(instrument, tune, index * STRAIN, 96, octave)
    return score, "|".join(chords for chords, _ in order)


def mark_strains(score, volume=64):
    """A cymbal on each strain's first beat, and a snare roll into it."""
    for bar in range(0, score.bars, STRAIN):
        score.drums(bar, 1, volume, crash="x...")
        score.drums(bar + STRAIN - 1, 1, volume, snare="." * (3 * score.beats) + "ooxX"[-score.beats:])


@music("login.mp3")
def title_march():
    first = ("C | G | Am | F | C | F | Dm G | C",
             "G4 - - C5 E5 - G5 - | G5 - - F5 D5 - B4 - | A4 - - C5 E5 - A5 - | A5 - G5 - F5 - - . |"
             "E5 - - G5 C6 - G5 - | A5 - - G5 F5 - C5 - | D5 - F5 - G5 - B4 D5 | C5 - - - - - . .")
    second = ("F | G | Em | Am | F | C | D7 | G",
              "A5 - - - C6 - A5 - | B5 - - A5 G5 - D5 - | G5 - - - B5 - G5 - | A5 - - G5 E5 - C5 - |"
              "F5 - - E5 F5 - A5 - | G5 - - E5 C5 - E5 - | D5 - F#5 - A5 - C6 - | B5 - - - G5 - . .")
    score, chords = arrange(112, [first, second], [(HORN, -1), (FLUTE, 0), (TRUMPET, 0), (VIOLIN, 0)])
    score.melody(GLOCKENSPIEL, first[1], 16, 52, pan=0.3)
    score.melody(HORN, second[1], 24, 76, -1)
    score.backing(STRINGS, chords, "x x", "G3", volume=56, pan=-0.3)
    score.backing(HARP, chords, "1 5 8 10 8 5 8 5", "G3", volume=62, pan=0.4)
    score.backing(UPRIGHT_BASS, chords, "1 - . 1 5 - 1 .", "E1", volume=92)
    score.drums(volume=62, kick="X...x...", snare="....x..o....x.oo")
    mark_strains(score)
    return score


@music("hall.mp3")
def town_stroll():
    first = ("F | Dm | Gm7 | C7 | F | Bb | Gm7 C7 | F",
             "A4 C5 . F5 - - E5 F5 | A5 - F5 - D5 - . . | Bb4 D5 . G5 - - F5 D5 | E5 - G5 - C5 - . . |"
             "A4 C5 . F5 - - G5 A5 | Bb5 - A5 G5 F5 - D5 - | G5 - D5 F5 E5 - C5 E5 | F5 - - - . . . .")
    second = ("Bbmaj7 | Am7 | Gm7 | F | Bbmaj7 | Am7 Dm | G7 | C7",
              "D5 - - F5 A5 - - F5 | G5 - - E5 C5 - - . | Bb4 - - D5 F5 - E5 D5 | C5 - - - A4 - . . |"
              "D5 - - F5 A5 - Bb5 A5 | G5 - E5 - F5 - A5 - | G5 - F5 - D5 - B4 - | C5 - E5 - G5 - . .")
    score, chords = arrange(100, [first, second], [(MARIMBA, 0), (CLARINET, 0), (FLUTE, 0), (VIBRAPHONE, 0)])
    score.backing(GUITAR, chords, ". x - x . x x -", "A3", volume=58, pan=-0.4)
    score.backing(STRINGS, second[0], "x x", "F3", 8, 42, pan=0.3)
    score.backing(STRINGS, second[0], "x x", "F3", 24, 46)
    score.backing(PIZZICATO, first[0], "8 . 5 . 3 . 5 .", "F3", 16, 58, pan=0.4)
    score.backing(UPRIGHT_BASS, chords, "1 - - 5 1 - 5 .", "E1", volume=90)
    score.drums(volume=58, kick="x..ox...", rim="..x...x.", shaker="xoxoxoxo")
    return score


@music("room.mp3")
def getting_ready():
    first = ("Am7 | D7 | Am7 | D7 | Fmaj7 | G | Am7 | E7",
             "A4 . C5 E5 . G5 E5 . | F#5 - . D5 . . . . | A4 . C5 E5 . G5 A5 . | F#5 - A5 F#5 D5 - . . |"
             "E5 - . C5 . A4 C5 E5 | D5 - . B4 . G4 B4 D5 | C5 . E5 . A5 - G5 E5 | G#5 - - E5 . . . .")
    second = ("Dm7 | G7 | Cmaj7 | Fmaj7 | Dm7 | Em7 | Fmaj7 | E7",
              "F5 - - A5 - - F5 E5 | D5 - - B4 - - . . | E5 - - G5 - - E5 D5 | C5 - - A4 - - . . |"
              "D5 . F5 . A5 - F5 . | E5 . G5 . B5 - G5 . | A5 - - E5 - - C5 - | B4 - D5 - E5 - . .")
    score, chords = arrange(116, [first, second], [(VIBRAPHONE, 0), (FLUTE, 0), (STEEL_GUITAR, -1), (VIBRAPHONE, 0)])
    score.backing(ELECTRIC_PIANO, chords, "x - . x . . x .", "G3", volume=60, pan=-0.3)
    score.backing(BASS, chords, "1 - . 1 . 5 8 5", "E1", volume=88)
    score.drums(volume=66, kick="X..x.x..", rim="..X...X.", hat="xoxoxoxo")
    score.drums(16, volume=54, bongo="..x..x....x..x.o", conga="......xx.......x")
    return score


@music("battle_universe_egypt.mp3")
def far_horizons():
    first = ("Dm | Dm | Bb | C | Dm | Gm | Bb A | Dm",
             "D5 - - A4 D5 E5 F5 G5 | A5 - - - F5 - D5 - | Bb5 - - A5 F5 - D5 F5 | G5 - - - E5 - C5 - |"
             "D5 - - A4 D5 E5 F5 A5 | Bb5 - - A5 G5 - D5 G5 | F5 - D5 - E5 - C#5 - | D5 - - - - - . .")
    second = ("F | C | Gm | Dm | Bb | F | Gm | A",
              "A5 - - - C6 - A5 - | G5 - E5 G5 - - . . | G5 - - - Bb5 - G5 - | F5 - D5 F5 - - . . |"
              "D5 F5 Bb5 - - - A5 G5 | A5 - F5 - C5 - F5 - | G5 A5 Bb5 - G5 - D5 - | E5 - C#5 E5 A5 - . .")
    score, chords = arrange(132, [first, second], [(OBOE, 0), (HORN, -1), (TRUMPET, -1), (FLUTE, 0)])
    score.backing(STRINGS, chords, "x - . x - . x .", "A3", volume=64, pan=-0.35)
    score.backing(PIZZICATO, chords, "1 5 8 5 1 5 8 5", "F3", volume=62, pan=0.4)
    score.backing(BASS, chords, "1 . 1 1 . 1 5 1", "E1", volume=86)
    score.backing(TIMPANI, chords, "1 . . .", "F2", volume=66)
    score.drums(volume=68, kick="X..x..x.", conga="..x.x..x", tambourine="o.x.o.xo")
    mark_strains(score)
    return score


@music("battle_fist_ice.mp3")
def frost_and_fire():
    first = ("Em | C | G | D | Em | C | Am B7 | Em",
             "E5 G5 B5 G5 E5 - B4 - | C5 E5 G5 E5 C6 - G5 - | B5 - A5 G5 D5 - G5 - | F#5 - A5 F#5 D5 - . . |"
             "E5 G5 B5 G5 E5 - B5 - | C6 - B5 A5 G5 - E5 - | A5 - C6 A5 F#5 - D#5 F#5 | E5 - - - . . . .")
    second = ("C | D | Bm | Em | Am | D | C | B7",
              "G5 - - - - - E5 G5 | A5 - - - F#5 - D5 - | F#5 - - - - - D5 F#5 | G5 - - - E5 - B4 - |"
              "C5 - E5 - A5 - - G5 | F#5 - A5 - D6 - - . | C6 - - B5 G5 - E5 - | F#5 - - - B5 - . .")
    score, chords = arrange(144, [first, second], [(VIBRAPHONE, 0), (VIOLIN, 0), (MARIMBA, 0), (BRASS, -1)])
    score.melody(GLOCKENSPIEL, first[1], 16, 54, pan=-0.3)
    score.backing(CELESTA, chords, "8 5 3 5 8 5 10 5", "G3", volume=54, pan=0.45)
    score.backing(STRINGS, chords, "x x", "G3", volume=54, pan=-0.35)
    score.backing(BASS, chords, "1 1 8 1 1 1 8 1", "E1", volume=84)
    score.drums(volume=68, kick="X...Xx..", snare="..x...x.", hat="oxoxoxox", sleigh="o.o.o.o.")
    mark_strains(score)
    return score


@music("battle_football.mp3")
def harbour_jig():
    first = ("G | C G | G | D | G | C G | Am D | G",
             "G4 B4 D5 G5 - D5 | E5 G5 E5 D5 - B4 | G4 B4 D5 B4 C5 D5 | A4 - F#4 A4 - . |"
             "G4 B4 D5 G5 - B5 | C6 B5 A5 G5 - D5 | E5 C5 E5 F#5 D5 F#5 | G5 - - G4 - .")
    second = ("Em | Bm | C | G | Em | C G | A7 | D",
              "B5 - G5 E5 F#5 G5 | F#5 - D5 B4 - . | E5 - G5 C6 - G5 | B5 A5 G5 D5 - . |"
              "E5 G5 B5 B5 A5 G5 | G5 - E5 D5 - B4 | C#5 E5 A5 G5 - E5 | F#5 - A5 D5 - .")
    leads = [(ACCORDION, 0), (ACCORDION, 0), (VIOLIN, 0), (VIOLIN, 0), (FLUTE, 0), (TRUMPET, -1)]
    score, chords = arrange(116, [first, second], leads, beats=2)
    score.backing(STEEL_GUITAR, chords, ". x x . x x", "G3", volume=56, pan=0.4)
    score.backing(TUBA, chords, "1 - . 5 - .", "E1", volume=84, pan=-0.15)
    score.drums(volume=68, kick="X..x..", snare="..ox.o", tambourine="x.ox.o")
    for bar in range(0, score.bars, 2 * STRAIN):
        score.drums(bar, 1, 60, crash="x.")
    return score


@music("battle_china.mp3")
def lantern_dance():
    first = ("Bm | D | A | Bm | G | D | Em A | Bm",
             "B4 - D5 E5 F#5 - A5 F#5 | F#5 E5 D5 - A4 - . . | E5 - F#5 A5 E5 - D5 E5 | F#5 - B4 - - - . . |"
             "B5 - A5 B5 D6 - B5 A5 | F#5 - A5 F#5 D5 - E5 F#5 | E5 - B4 D5 E5 - A4 - | B4 - - - - - . .")
    second = ("G | A | D | Bm | G | A | Em | F#m",
              "D5 - - E5 B5 - - - | A5 - B5 A5 E5 - - - | F#5 - - A5 D6 - - B5 | B5 - A5 F#5 - - . . |"
              "B5 - D6 B5 - - A5 B5 | A5 - E5 F#5 A5 - - - | E5 - F#5 E5 B4 - D5 E5 | F#5 - - - A4 - . .")
    score, chords = arrange(124, [first, second], [(KOTO, 0), (PAN_FLUTE, 0), (FLUTE, 0), (VIOLIN, 0)])
    score.melody(KOTO, first[1], 16, 70, -1)
    score.backing(HARP, chords, "1 5 8 5 10 8 5 8", "E3", volume=64, pan=0.4)
    score.backing(STRINGS, chords, "x x", "F#3", volume=48, pan=-0.35)
    score.backing(UPRIGHT_BASS, chords, "1 - . 1 1 - 5 .", "E1", volume=92)
    score.drums(volume=70, kick="X...x...", tom="x..x..xo", block="..x...x...x..oo.", shaker="oooooooo")
    mark_strains(score, 52)
    return score


@music("game_over.mp3")
def after_the_battle():
    waltz = ("Eb | Bb | Cm | Gm | Ab | Eb | Fm7 | Bb7",
             "G5 - Bb5 | F5 - D5 | Eb5 - G5 | D5 - Bb4 | C5 Eb5 Ab5 | G5 - Eb5 | F5 Ab5 C5 | D5 - F5")
    answer = ("Eb | G7 | Cm | Ab | Eb | Bb7 | Eb | Bb7",
              "G5 - Bb5 | B5 - G5 | C6 - G5 | Ab5 - C6 | Bb5 G5 Eb5 | F5 - D5 | Eb5 - - | . . .")
    score, chords = arrange(108, [waltz, answer], [(CELESTA, 0), (FLUTE, 0)], beats=3)
    score.backing(HARP, chords, "1 5 8 10 8 5", "Eb3", volume=64, pan=0.35)
    score.backing(STRINGS, chords, "x", "G3", volume=46, pan=-0.3)
    score.backing(UPRIGHT_BASS, chords, "1 - .", "E1", volume=80)
    return score


@music("b_ready_go.mp3", loop=False)
def ready_go():
    score = Score(170, 1)
    score.melody(TRUMPET, "D5 . D5 . D5 . G5 -", volume=104)
    score.backing(BRASS, "D D D G", "x . x . x . x -", "G3", volume=84)
    score.drums(snare="x.oox.ooxoxxX...", crash="...X", kick="x.x.x.X.")
    return score


@music("b_victory.mp3", loop=False)
def victory():
    score, chords = Score(150, 2), "F F Bb C | F"
    tune = "F4 A4 C5 F5 - C5 D5 F5 Bb5 G5 - E5 | A5 - - ."
    score.melody(TRUMPET, tune, volume=104)
    score.melody(GLOCKENSPIEL, tune, volume=64, pan=0.3)
    score.backing(BRASS, "F F Bb C", "x x x x", "F3", volume=72, pan=-0.3)
    score.backing(BRASS, "F", "x - - .", "A3", 1, 86)
    score.backing(TIMPANI, chords, "1 . . .", "F2", volume=96)
    score.drums(0, 1, snare="x.oox.oox.ooxxxx")
    score.drums(1, 1, crash="X...")
    return score


@music("b_defeat.mp3", loop=False)
def defeat():
    score = Score(132, 2)
    score.melody(CLARINET, "G4 - F4 Eb4 D4 - B3 - | C4 - - .", volume=96)
    score.backing(HORN, "Cm G", "x x", "Eb3", volume=62, pan=-0.3)
    score.backing(HORN, "Cm", "x - - .", "C3", 1, 60)
    score.melody(TUBA, "C2 G1 | C2 - . .", volume=80)
    return score
