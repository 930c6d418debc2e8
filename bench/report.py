#!/usr/bin/python3
"""Writes bench/RESULTS.md from the results of scripts/bench: each figure beside its peer of
the same run, the goal, and whether it is met.

    report.py RESULTS_DIR > bench/RESULTS.md
"""

import datetime
import glob
import json
import os
import platform
import statistics
import subprocess
import sys

UNIT = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load(directory):
    """name -> milliseconds (real time) over every benchmark JSON; aggregates keep their
    suffix (_median), and a plain name also stands for its median when repeated."""
    times, context = {}, {}
    for path in sorted(glob.glob(os.path.join(directory, "bench_*.json"))):
        with open(path) as f:
            data = json.load(f)
        context = data.get("context", context)
        for run in data.get("benchmarks", []):
            ms = run["real_time"] * UNIT[run.get("time_unit", "ns")]
            name = run["name"]
            # A peer timed in the same iterations, as a counter in milliseconds; sizes measured
            # in them, in KiB or bytes; or a quotient of the same run (memory over bytes), as
            # a counter ending in "_ratio".
            peers = {"%s@%s" % (name, key): value for key, value in run.items()
                     if key.endswith(("_ms", "_kib", "_bytes", "_ratio"))}
            if run.get("run_type") == "aggregate":
                times[name] = ms
                times.update(peers)
                if run.get("aggregate_name") == "median":
                    times.setdefault(run["run_name"], ms)
                    for key, value in peers.items():
                        times.setdefault(run["run_name"] + key[len(name):], value)
            else:
                times.setdefault(name, ms)
                for key, value in peers.items():
                    times.setdefault(key, value)
    startup = None
    path = os.path.join(directory, "startup.json")
    if os.path.exists(path):
        with open(path) as f:
            startup = json.load(f)
    return times, startup, context


def fmt(ms):
    if ms is None:
        return "not measured"
    return "%.3g us" % (ms * 1e3) if ms < 1 else "%.3g ms" % ms


def fmt_kib(kib):
    if kib is None:
        return "not measured"
    return "%.3g KiB" % kib if kib < 1024 else "%.3g MiB" % (kib / 1024)


class Table:
    def __init__(self):
        self.rows = []

    def ratio(self, figure, ours, peer, goal, limit, note="", unit=fmt, digits=2):
        """ours / peer must stay at most `limit`."""
        if ours is None or peer is None:
            self.rows.append((figure, unit(ours), unit(peer), "-", goal, "not measured"))
            return
        r = ours / peer
        self.rows.append((figure, unit(ours), unit(peer), "%.*f%s" % (digits, r, note), goal,
                          "yes" if r <= limit else "no"))

    def reference(self, figure, ours, peer):
        """A ratio shown to explain another; it has no goal of its own."""
        ratio = "-" if ours is None or peer is None else "%.2f" % (ours / peer)
        self.rows.append((figure, fmt(ours), fmt(peer), ratio, "-", "-"))

    def bytes_ratio(self, figure, ours, peer, goal, limit):
        """Sizes in bytes: ours / peer must stay at most `limit`."""
        if ours is None or peer is None:
            self.rows.append((figure, "not measured", "-", "-", goal, "not measured"))
            return
        ratio = ours / peer
        self.rows.append((figure, "%.3g B" % ours, "%.3g B" % peer, "%.2f" % ratio, goal,
                          "yes" if ratio <= limit else "no"))

    def quotient(self, figure, value, goal, limit):
        """A quotient measured within one run (not a time) must stay at most `limit`."""
        self.rows.append((figure, "-", "-", "not measured" if value is None else "%.2f" % value,
                          goal, "not measured" if value is None else
                          ("yes" if value <= limit else "no")))

    def below(self, figure, ours, goal, limit_ms):
        self.rows.append((figure, fmt(ours), "-", "-", goal,
                          "not measured" if ours is None else
                          ("yes" if ours < limit_ms else "no")))

    def markdown(self):
        lines = ["| Figure | Ours | Peer | Ratio | Goal | Met |", "|---|---|---|---|---|---|"]
        lines += ["| " + " | ".join(row) + " |" for row in self.rows]
        return "\n".join(lines)


def figures(times, startup):
    t = Table()
    g = times.get
    t.ratio("Flatten a content record of 2,000 tags (ours / QDataStream)", g("BM_Flatten"),
            g("BM_QDataStreamSerialize"), "at most 0.5", 0.5)
    t.ratio("Unflatten it (ours / QDataStream)", g("BM_Unflatten"),
            g("BM_QDataStreamDeserialize"), "at most 0.5", 0.5)
    for walk in ("BM_GetInfoInt32Walk", "BM_GetInfoInt32WalkWarm", "BM_GetInfoAnyTypeWalk"):
        t.ratio("GetInfo walk %s, 20,000 / 10,000 fields" % walk[len("BM_GetInfo"):],
                g(walk + "/20000/repeats:7_median"), g(walk + "/10000/repeats:7_median"),
                "at most 2.3", 2.3)
    t.below("Select a tag of 64 attributes, the first enumerated with 64 values, until the "
            "queue is idle", g("BM_SelectTagOf64Attributes/manual_time"), "under 10 ms", 10)
    step = "BM_ArrowKeyStep/repeats:5/manual_time"
    t.ratio("An arrow key in a list of 100,000 tags until the attribute and value lists are "
            "drawn (100,000 / 1,000 tags, in turns)", g(step), g(step + "@short_ms"),
            "at most 1.5", 1.5)
    t.below("That arrow key in the list of 100,000 tags", g(step), "under 2 ms", 2)
    for tags in (5000, 10000):
        load = "BM_LoadTagDataFile/%d/repeats:5/manual_time" % tags
        t.ratio("Load a tag data file of %d tags until the first is shown (load / unflattening "
                "its two records alone, in turns with the loads)" % tags, g(load),
                g(load + "@unflatten_ms"), "at most 3", 3)
    for tags in (5000, 10000):
        checks = "BM_SaveChecksBesideSave/%d/repeats:5/manual_time" % tags
        t.ratio("The checks before a save of %d tags (checks / the save itself, in turns)" % tags,
                g(checks), g(checks + "@save_ms"), "at most 0.5", 0.5)
    t.ratio("Loading 10,000 tags / loading 5,000 (linear growth)",
            g("BM_LoadTagDataFile/10000/repeats:5/manual_time"),
            g("BM_LoadTagDataFile/5000/repeats:5/manual_time"), "at most 2.3", 2.3)
    undo = "BM_UndoRemovalIn5000Tags/repeats:5/manual_time_median"
    t.below("Undo a tag's removal in a tag data file of 5,000 tags, until drawn", g(undo),
            "under 16 ms", 16)
    t.reference("The same undo / the removal it takes back, until drawn", g(undo),
                g(undo + "@remove_ms"))
    history = "BM_HistoryAfter1000Edits/iterations:1/repeats:5/manual_time_median"
    t.ratio("The history after 1,000 edits of that document / the document itself (live heap "
            "bytes)", g(history + "@history_kib"), g(history + "@document_kib"),
            "at most 0.01", 0.01, unit=fmt_kib, digits=4)
    for tags, read in ((10000, 0), (100000, 0), (10000, 1)):
        save = "BM_SaveTags/tags:%d/read_first:%d/iterations:4/repeats:5/manual_time" % (tags,
                                                                                      read)
        how = (", reading the old file first to keep what else it holds" if read else
               " as, not reading the old content")
        t.ratio("Save%s of %d tags, none opened but the first (save / QSaveFile writing the "
                "same bytes, in turns)" % (how, tags), g(save), g(save + "@qsavefile_ms"),
                "at most 2", 2)
        t.quotient("The same: peak rise of resident memory during the save / the file's size",
                   g(save + "@peak_extra_ratio"), "at most 1.2", 1.2)
    t.quotient("Memory held by 100,000 loaded tags / their bytes in the file",
               g("BM_LoadedTagMemory/100000/iterations:1/repeats:5/manual_time@held_ratio"),
               "at most 1.5", 1.5)
    imported = "BM_ImportTransitionalUntilFirstTagShown/repeats:5/manual_time"
    t.ratio("Import HTML 4.01 Transitional in the Tag Editor, from the open panel's reply until "
            "the first tag is shown (import / opening the saved tag data file of the same "
            "content, in turns)", g(imported), g(imported + "@open_tag_ms"), "at most 3", 3)
    t.reference("Reading that DTD alone into plain data, outside the window (read / opening the "
                "saved tag data file)", g(imported + "@parse_ms"), g(imported + "@open_tag_ms"))
    t.ratio("Load a language data file of nine sets of 20,000 words (language page / "
            "QPlainTextEdit::setPlainText of the same nine texts)",
            g("BM_LoadNineSets/repeats:5_median"),
            g("BM_QtSetPlainTextNineSets/repeats:5_median"), "at most 2", 2)
    big = "BM_LoadNineBigSets/iterations:1/repeats:5_median"
    t.ratio("Load a language data file of nine sets of 500,000 words until the first frame "
            "shows them (language page / QPlainTextEdit::setPlainText of the same nine texts "
            "until its first frame)", g(big),
            g("BM_QtSetPlainTextNineBigSets/iterations:1/repeats:5_median"), "at most 0.1", 0.1)
    t.below("The same load until the first frame", g(big), "under 500 ms", 500)
    t.below("The longest round of the event loop while the rest of those nine sets is wrapped",
            g(big + "@longest_round_ms"), "under 8 ms", 8)
    t.bytes_ratio("Heap held per loaded word of those nine sets / its bytes in the box (the "
                  "word and its blank)", g(big + "@heap_word_bytes"),
                  g(big + "@text_word_bytes"), "at most 1.5", 1.5)
    t.below("A keystroke in a word-set box of 20,000 words, until drawn",
            g("BM_KeystrokeInFullBox/repeats:5_median"), "under 16 ms", 16)
    t.ratio("The same keystroke until every line below is wrapped again (ours / a keystroke "
            "in QPlainTextEdit)", g("BM_KeystrokeInFullBoxAllWrapped/repeats:5_median"),
            g("BM_QtKeystrokeInFullEdit/repeats:5_median"), "at most 1", 1)
    t.ratio("Fill a word-set box with 20,000 words, one Insert per word and blank "
            "(ours / QPlainTextEdit::setPlainText)", g("BM_FillOurs/boxes:1/repeats:5"),
            g("BM_FillQt/boxes:1/repeats:5"), "at most 2", 2)
    t.ratio("Fill nine such boxes (ours / setPlainText)", g("BM_FillOurs/boxes:9/repeats:5"),
            g("BM_FillQt/boxes:9/repeats:5"), "at most 2", 2)
    for caret, place in enumerate(("at the end", "in the middle", "at the start")):
        t.below("Keystroke in a box of 20,000 words, caret %s" % place,
                g("BM_KeystrokeOurs/caret:%d/repeats:5" % caret), "under 16 ms", 16)
    t.below("Keystroke in a box of one word 20,000 times, caret at the start (every line below "
            "changes), until drawn", g("BM_KeystrokeRepeatedWord/all_wrapped:0/repeats:5"),
            "under 16 ms", 16)
    t.ratio("The same until every line is wrapped again (ours / the same keystroke in "
            "QPlainTextEdit, caret at the start)",
            g("BM_KeystrokeRepeatedWord/all_wrapped:1/repeats:5"),
            g("BM_KeystrokeQt/caret:2/repeats:5"), "at most 1", 1)
    for flag, rule in ((1, "case sensitive"), (0, "not case sensitive")):
        sort = "BM_SortWordsInBox/case_sensitive:%d/repeats:5/manual_time_median" % flag
        t.ratio("Sort words in a box of 100,000 words, %s, the words back in the box as one "
                "step to undo (ours / std::stable_sort of the same words, in the same "
                "iterations)" % rule, g(sort), g(sort + "@stable_sort_ms"), "at most 2", 2)
        t.reference("The same until drawn, which lays out the box's one paragraph of 100,000 "
                    "words (ours / std::stable_sort)", g(sort + "@drawn_ms"),
                    g(sort + "@stable_sort_ms"))
    long_word = "BM_KeystrokeRepeatedWordLong/iterations:20/repeats:5_median"
    t.below("The longest round of the event loop after a keystroke at the start of one word "
            "repeated 200,000 times, while every line below is wrapped again",
            g(long_word + "@longest_round_ms"), "under 8 ms", 8)
    for kind, what in (("TagName", "one tag's name"), ("Word", "one keyword")):
        load = "BM_LoadLong%s/%%d/iterations:4/repeats:3/manual_time_median" % kind
        t.ratio("Load a data file in which %s is 32 MiB long until it is shown (load / "
                "quorin-datafile dump of the file, in turns with the loads)" % what,
                g(load % 32), g(load % 32 + "@dump_ms"), "at most 3", 3)
    tag = "BM_LoadLongTagName/%d/iterations:4/repeats:3/manual_time_median"
    t.ratio("Loading a tag name of 32 MiB / of 16 MiB (linear growth)", g(tag % 32),
            g(tag % 16), "at most 2.3", 2.3)
    word = "BM_LoadLongWord/%d/iterations:4/repeats:3/manual_time_median"
    t.ratio("Loading a keyword of 32 MiB until every line is wrapped / the same of 16 MiB "
            "(linear growth)", g(word % 32 + "@wrapped_ms"), g(word % 16 + "@wrapped_ms"),
            "at most 2.3", 2.3)
    word = word % 32
    t.below("The longest round of the event loop while a keyword of 32 MiB is wrapped after "
            "it is shown", g(word + "@longest_round_ms"), "under 16 ms", 16)
    t.below("A keystroke before a keyword of 32 MiB, until drawn",
            g("BM_KeystrokeBeforeLongWord/32/iterations:20"), "under 16 ms", 16)
    if startup:
        t.ratio("Start-up to the first frame (editor / minimal Qt window, medians)",
                statistics.median(startup["editor_ms"]), statistics.median(startup["minimal_ms"]),
                "at most 1.3", 1.3)
    else:
        t.ratio("Start-up to the first frame", None, None, "at most 1.3", 1.3)
    return t


def build_type(results):
    cache = os.path.join(os.path.dirname(os.path.abspath(results)), "CMakeCache.txt")
    try:
        with open(cache) as f:
            for line in f:
                if line.startswith("CMAKE_BUILD_TYPE:"):
                    return line.split("=", 1)[1].strip()
    except OSError:
        pass
    return "?"


def machine(results):
    cpu = ""
    try:
        out = subprocess.run(["lscpu"], capture_output=True, text=True).stdout
        cpu = next((line.split(":", 1)[1].strip() for line in out.splitlines()
                    if line.startswith("Model name")), "")
    except OSError:
        pass
    return "%s, %d CPUs, %s, %s build" % (cpu or platform.processor(), os.cpu_count(),
                                          platform.platform(terse=True), build_type(results))


def main():
    times, startup, _ = load(sys.argv[1])
    table = figures(times, startup)
    print("# Benchmark results\n")
    print("Written by `scripts/bench`. Machine: %s. Date: %s.\n"
          % (machine(sys.argv[1]), datetime.date.today().isoformat()))
    print("Every ratio compares two figures of the same run; the goal is stated as a ratio.\n")
    print(table.markdown())
    notes = os.path.join(os.path.dirname(os.path.abspath(__file__)), "notes.md")
    if os.path.exists(notes):
        with open(notes) as f:
            print("\n" + f.read().rstrip())
    print("\n## All timings (real time, median where repeated)\n")
    print("| Benchmark | Time |\n|---|---|")
    for name in sorted(times):
        if not name.endswith(("_mean", "_stddev", "_cv", "_min", "_ratio")):
            value = times[name]
            unit = fmt_kib if name.endswith("_kib") else fmt
            print("| %s | %s |" % (name, "%.3g B" % value if name.endswith("_bytes")
                                   else unit(value)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
