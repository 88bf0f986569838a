# Sourced by the shell benchmarks: wall times of commands, best of $runs
# (RUNS, default 3).

runs="${RUNS:-3}"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Best wall time in ms of $runs runs of the command.
best_of() {
  best=""
  i=0
  while [ "$i" -lt "$runs" ]; do
    start=$(now_ms)
    "$@" >/dev/null
    took=$(($(now_ms) - start))
    if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
    i=$((i + 1))
  done
  echo "$best"
}

# The same after one warming run, for a warm cache.
warm_best_of() {
  "$@" >/dev/null
  best_of "$@"
}
