# Sourced by the walk and durations benchmarks: wall times of commands.
# Uses $runs.

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Best wall time in ms of $runs runs of the command, after one warming run.
best_of() {
  "$@" >/dev/null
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
