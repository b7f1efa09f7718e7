#!/usr/bin/env bash
# A measure of how well the tests hold the game's rules: one-line mutants of the rule folders,
# each built and run against the suites that cover its folder. Not a test: CI does not run it.
#
#   tools/mutate.sh [--sample N] [--seed S] [--jobs J] [--tests-from REV] [--list] [FOLDER...]
#
#   FOLDER      src/population src/ship src/level src/debrief src/fluid src/menu (the default: all)
#   --sample N  N mutants per folder, drawn with the seed (default: every mutant; 36)
#   --jobs J    build jobs (default 4)
#   --tests-from REV  the tests as they were at commit REV, the game as it is now: the
#               score before a change to the tests (its own folder, build-mutate-before)
#   --list      only print the mutants that would be made
#
# Mutants are made in a copy of the tree (build-mutate/tree) built in build-mutate/build, so
# the worktree itself is never touched; each mutated file is put back before the next mutant,
# and on any exit. A mutant is killed when a covering suite fails, timed out when one runs past
# three times its unmutated time (at least a minute); one that does not compile is counted
# apart. The 30-level proof is left out: it takes minutes per run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sample=0
seed=36
jobs=4
list=0
testsFrom=""
folders=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sample) sample=$2; shift 2 ;;
    --sample=*) sample=${1#*=}; shift ;;
    --seed) seed=$2; shift 2 ;;
    --seed=*) seed=${1#*=}; shift ;;
    --jobs) jobs=$2; shift 2 ;;
    --jobs=*) jobs=${1#*=}; shift ;;
    --tests-from) testsFrom=$2; shift 2 ;;
    --tests-from=*) testsFrom=${1#*=}; shift ;;
    --list) list=1; shift ;;
    -h | --help) sed -n '2,19p' "$0"; exit 0 ;;
    src/*) folders+=("${1%/}"); shift ;;
    *) echo "mutate.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
done
[ ${#folders[@]} -gt 0 ] || folders=(src/population src/ship src/level src/debrief src/fluid src/menu)
work=$root/build-mutate${testsFrom:+-before}
tree=$work/tree
build=$work/build

# The suites that cover each folder.
suites_of() {
  case "$1" in
    src/population) echo "tests/characters/test_characters tests/population/test_population" ;;
    src/ship) echo "tests/ship/test_ship" ;;
    src/level) echo "tests/level/test_level tests/camera/test_camera tests/tutorial/test_tutorial" ;;
    src/debrief) echo "tests/debrief/test_debrief" ;;
    src/fluid) echo "tests/fluid/test_fluid" ;;
    src/menu) echo "tests/menu/test_menu" ;;
    *) echo "mutate.sh: no suites known for $1" >&2; return 1 ;;
  esac
}

# The copy follows the tree as it is (kept and untracked files, not the ignored ones): a file
# whose content differs is copied anew, so the build sees it changed; the rest keep their
# times and stay built. A file a broken-off run left mutated differs, and is put back so.
mkdir -p "$tree" "$build"
(cd "$root" && git ls-files -co --exclude-standard) >"$work/files.txt"
python3 - "$root" "$tree" "$work/files.txt" <<'PY'
import filecmp, os, shutil, sys
root, tree, listing = sys.argv[1], sys.argv[2], sys.argv[3]
wanted = {line for line in open(listing).read().split("\n") if line and os.path.isfile(os.path.join(root, line))}
for rel in wanted:
    src, dst = os.path.join(root, rel), os.path.join(tree, rel)
    if not os.path.isfile(dst) or not filecmp.cmp(src, dst, shallow=False):
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        shutil.copy(src, dst)
for dirpath, _, files in os.walk(tree):
    for name in files:
        rel = os.path.relpath(os.path.join(dirpath, name), tree)
        if rel not in wanted:
            os.remove(os.path.join(dirpath, name))
PY
# a copy this script has not kept itself (older, or made by hand) is built again whole once
if [ ! -f "$work/kept-by-content" ]; then
  find "$tree" -type f -exec touch {} +
  touch "$work/kept-by-content"
fi
if [ -n "$testsFrom" ]; then
  old=$work/tests-$testsFrom
  rm -rf "$old"
  mkdir -p "$old"
  git -C "$root" archive "$testsFrom" tests | tar -C "$old" -xf -
  python3 - "$old" "$tree" <<'PY'
import filecmp, os, shutil, sys
old, tree = sys.argv[1], sys.argv[2]
wanted = set()
for dirpath, _, files in os.walk(os.path.join(old, "tests")):
    for name in files:
        rel = os.path.relpath(os.path.join(dirpath, name), old)
        wanted.add(rel)
        dst = os.path.join(tree, rel)
        if not os.path.isfile(dst) or not filecmp.cmp(os.path.join(old, rel), dst, shallow=False):
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copy(os.path.join(old, rel), dst)
for dirpath, _, files in os.walk(os.path.join(tree, "tests")):
    for name in files:
        rel = os.path.relpath(os.path.join(dirpath, name), tree)
        if rel not in wanted:
            os.remove(os.path.join(dirpath, name))
PY
fi

# The file being mutated and its original, put back whatever ends the run.
current=""
restore() {
  if [ -n "$current" ] && [ -f "$work/original" ]; then cp "$work/original" "$tree/$current"; fi
  current=""
}
trap restore EXIT
trap 'restore; exit 130' INT TERM


targets_of() { for s in $(suites_of "$1"); do basename "$s"; done; }

# Runs the folder's suites; prints killed, timed-out or survived.
run_suites() {
  local folder=$1 limit=$2 s rc
  for s in $(suites_of "$folder"); do
    rc=0
    (cd "$build/$(dirname "$s")" && exec timeout "$limit" "./$(basename "$s")" --gtest_brief=1 >/dev/null 2>&1) 2>/dev/null || rc=$?
    if [ "$rc" = 124 ]; then echo timed-out; return; fi
    if [ "$rc" != 0 ]; then echo killed; return; fi
  done
  echo survived
}

# Every mutant of a folder, one a line: file<TAB>line<TAB>rule<TAB>mutated line (escaped).
list_mutants() {
  python3 - "$tree" "$1" "$sample" "$seed" <<'PY'
import os, random, re, sys
tree, folder, sample, seed = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
COMPARISONS = {"<=": ">", ">=": "<", "<": ">=", ">": "<=", "==": "!=", "!=": "=="}
rules = [
    # a comparison flipped: binary operators stand between spaces in this code
    ("comparison", re.compile(r"(?<= )(<=|>=|==|!=|<|>)(?= )"), lambda m: COMPARISONS[m.group(1)]),
    ("boolean", re.compile(r"\b(true|false)\b"), lambda m: "false" if m.group(1) == "true" else "true"),
    ("negation", re.compile(r"!(?=[A-Za-z_(])"), lambda m: ""),
    ("arithmetic", re.compile(r"(?<= )([+-])(?= )"), lambda m: "-" if m.group(1) == "+" else "+"),
    ("constant", re.compile(r"(?<![\w.])(\d+)(?![\w.'])"), lambda m: str(int(m.group(1)) + 1)),
]
call = re.compile(r"^(\s*)(?!return\b|co_return\b|co_await\b|delete\b|throw\b)[A-Za-z_][\w:]*(\s*(\.|->)\s*[A-Za-z_]\w*)*\s*\(.*\)\s*;\s*$")
out = []
for dirpath, _, files in os.walk(os.path.join(tree, folder)):
    for name in sorted(files):
        if not name.endswith(".cpp"):
            continue
        path = os.path.join(dirpath, name)
        rel = os.path.relpath(path, tree)
        for n, line in enumerate(open(path, encoding="utf-8").read().split("\n"), 1):
            literals = [m.span() for m in re.finditer(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'', line)]
            comment = next((m.start() for m in re.finditer("//", line) if not any(a <= m.start() < b for a, b in literals)), len(line))
            code = line[:comment]
            stripped = code.strip()
            if not stripped or stripped.startswith(("#", "*", "/*")):
                continue
            for rule, pattern, swap in rules:
                for m in pattern.finditer(code):
                    if any(a <= m.start() < b for a, b in literals):
                        continue
                    out.append((rel, n, rule, code[:m.start()] + swap(m) + code[m.end():]))
            if call.match(code) and "=" not in code.split("(")[0]:
                out.append((rel, n, "call removed", call.match(code).group(1) + "{}"))
out.sort()
if sample and sample < len(out):
    out = sorted(random.Random(seed).sample(out, sample))
for rel, n, rule, text in out:
    print(f"{rel}\t{n}\t{rule}\t{text.encode('unicode_escape').decode()}")
PY
}

if [ "$list" = 1 ]; then
  for folder in "${folders[@]}"; do list_mutants "$folder"; done
  exit 0
fi

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYVALE_BENCH=OFF >/dev/null

results=$work/results.txt
: >"$results"
built=()
for folder in "${folders[@]}"; do
  mapfile -t targets < <(targets_of "$folder")
  built+=("${targets[@]}")
  echo "== $folder: building ${targets[*]}"
  cmake --build "$build" -j "$jobs" --target "${targets[@]}" >"$work/build.log" 2>&1 || { echo "$folder: the unmutated tree does not build (see $work/build.log)"; continue; }
  start=$(date +%s)
  base=$(run_suites "$folder" 3600)
  took=$(($(date +%s) - start))
  if [ "$base" != survived ]; then echo "$folder: its suites fail unmutated; skipped"; continue; fi
  limit=$((3 * took > 60 ? 3 * took : 60))
  made=0 killed=0 survived=0 timedout=0 unbuilt=0
  while IFS=$'\t' read -r file line rule text; do
    current=$file
    cp "$tree/$file" "$work/original"
    python3 - "$tree/$file" "$line" "$text" <<'PY'
import sys
path, n, text = sys.argv[1], int(sys.argv[2]), sys.argv[3].encode().decode("unicode_escape")
lines = open(path, encoding="utf-8").read().split("\n")
lines[n - 1] = text
open(path, "w", encoding="utf-8").write("\n".join(lines))
PY
    mutated="$(sed -n "${line}p" "$work/original" | sed 's/^ *//') => $(sed -n "${line}p" "$tree/$file" | sed 's/^ *//')"
    if ! cmake --build "$build" -j "$jobs" --target "${targets[@]}" >"$work/build.log" 2>&1; then
      outcome=unbuilt
      unbuilt=$((unbuilt + 1))
    else
      made=$((made + 1))
      outcome=$(run_suites "$folder" "$limit")
      case "$outcome" in
        killed) killed=$((killed + 1)) ;;
        timed-out) timedout=$((timedout + 1)) ;;
        survived) survived=$((survived + 1)) ;;
      esac
    fi
    restore
    printf '%s\t%s:%s\t%s\t%s\n' "$outcome" "$file" "$line" "$rule" "$mutated" | tee -a "$results"
  done < <(list_mutants "$folder")
  printf 'TABLE\t%s\t%d\t%d\t%d\t%d\t%d\n' "$folder" "$made" "$killed" "$survived" "$timedout" "$unbuilt" >>"$results"
done
# the suites rebuilt from the tree as it was, so the next run starts from it
cmake --build "$build" -j "$jobs" --target "${built[@]}" >/dev/null 2>&1 || true

echo
printf '%-16s %6s %7s %9s %10s %10s\n' folder made killed survived "timed out" "not built"
awk -F'\t' '$1 == "TABLE" { printf "%-16s %6d %7d %9d %10d %10d\n", $2, $3, $4, $5, $6, $7 }' "$results"
echo
echo "survivors:"
awk -F'\t' '$1 == "survived" { printf "  %s  %s: %s\n", $2, $3, $4 }' "$results"
echo "(every outcome: $results)"
