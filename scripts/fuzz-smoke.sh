#!/usr/bin/env bash
# A short libFuzzer run of every fuzz target (FUZZ_SECONDS each, 5 by default; 0 skips), on
# copies of the seed files in a temporary corpus, so the repository is left as it was. Needs
# clang with libFuzzer; without them it says so and skips. Any finding fails: its input is kept
# in build/fuzz/findings/ for replay.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
secs=${FUZZ_SECONDS:-5}
jobs=${JOBS:-8}
build=build/fuzz
findings=$build/findings

if [ "$secs" = 0 ]; then
  echo "fuzz smoke: skipped (FUZZ_SECONDS=0)"
  exit 0
fi
if ! command -v clang++ >/dev/null || ! command -v clang >/dev/null; then
  echo "fuzz smoke: skipped: clang is not installed (apt-get install clang libclang-rt-14-dev)"
  exit 0
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  >"$scratch/probe.cpp"
if ! clang++ -fsanitize=fuzzer "$scratch/probe.cpp" -o "$scratch/probe" 2>"$scratch/probe.log"; then
  echo "fuzz smoke: skipped: clang cannot link libFuzzer (apt-get install libclang-rt-14-dev):"
  head -3 "$scratch/probe.log"
  exit 0
fi

# target name, then its seed files
targets=(nrbf_decode data_loader prefs_file)
seeds_nrbf_decode=(tests/fixtures/nrbf/*.dat)
seeds_data_loader=(data/assets/*.json data/templates/*.json data/scenes/*.json)
seeds_prefs_file=(tests/fixtures/prefs/*.json data/physics.json data/sounds.json)

echo "fuzz smoke: building ${targets[*]} in $build"
cmake -S . -B $build -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DHB_FUZZ=ON >"$scratch/configure.log" || {
  cat "$scratch/configure.log"
  exit 1
}
cmake --build $build -j "$jobs" --target "${targets[@]/#/fuzz_}" >"$scratch/build.log" 2>&1 || {
  tail -40 "$scratch/build.log"
  exit 1
}

mkdir -p "$findings"
pids=()
for t in "${targets[@]}"; do
  corpus="$scratch/corpus-$t"
  mkdir -p "$corpus"
  declare -n seeds="seeds_$t"
  cp "${seeds[@]}" "$corpus/"
  # The targets' own scratch folders and libFuzzer's stray files stay inside $scratch.
  (cd "$scratch" && ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$root/$build/fuzz_$t" -max_total_time="$secs" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$root/$findings/$t-" "$corpus" >"$scratch/$t.log" 2>&1) &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'Done [0-9]* runs' "$scratch/$t.log" | grep -o '[0-9]*' || echo '?')
    echo "fuzz smoke: $t: $runs inputs in ${secs} s, no finding"
  else
    failed=1
    echo "fuzz smoke: $t: FINDING (replay: $build/fuzz_$t $findings/$t-<file>)"
    grep -v '^#\|^INFO\|^Loaded\|^MS:\|^Running\|^Executed\|^0x' "$scratch/$t.log" | tail -40
  fi
done
exit $failed
