#!/usr/bin/env bash
# Runs the same benchmarks of two builds in turn, round after round, so that both see the
# same load, and prints each row's median over every repetition of every round.
#   bench/compare.sh BEFORE_BUILD AFTER_BUILD [ROUNDS] [REPETITIONS]
set -euo pipefail
before=$1 after=$2 rounds=${3:-3} reps=${4:-5}
benches=(menu/bench_menu render/bench_pause_overlay render/bench_pixelate level/bench_level debrief/bench_debrief)
out=$(mktemp -d)
for ((r = 1; r <= rounds; ++r)); do
  for b in "${benches[@]}"; do
    for side in before after; do
      dir=$before; [[ $side == after ]] && dir=$after
      SDL_AUDIODRIVER=dummy "$dir/bench/$b" --benchmark_repetitions="$reps" --benchmark_format=json \
        --benchmark_out="$out/$side-$(basename "$b")-$r.json" --benchmark_out_format=json >/dev/null 2>&1
    done
  done
done
python3 - "$out" <<'PY'
import json, os, statistics, sys
from collections import defaultdict
rows = defaultdict(lambda: defaultdict(lambda: {"real": [], "cpu": []}))
for f in sorted(os.listdir(sys.argv[1])):
    side = f.split("-")[0]
    for b in json.load(open(os.path.join(sys.argv[1], f)))["benchmarks"]:
        if b.get("run_type") != "iteration": continue
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1}[b["time_unit"]]
        rows[b["name"]][side]["real"].append(b["real_time"] * scale)
        rows[b["name"]][side]["cpu"].append(b["cpu_time"] * scale)
print(f"{'row':45} {'before ms (cpu)':>18} {'after ms (cpu)':>18} {'n':>4}")
for name, sides in rows.items():
    cell = lambda s: f"{statistics.median(sides[s]['real']):.3f} ({statistics.median(sides[s]['cpu']):.3f})" if sides[s]["real"] else "-"
    print(f"{name:45} {cell('before'):>18} {cell('after'):>18} {len(sides['after']['real']):>4}")
PY
rm -rf "$out"
