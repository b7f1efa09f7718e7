# Sourced by tools/test.sh and tools/run.sh: long steps whose every line goes to a log file while
# the console shows one line of progress, rewritten in place on a terminal.

# quietly LOG WHAT COMMAND...: runs COMMAND, its output appended to LOG. A "[n/m]" line (ninja's
# and ctest's counts) becomes "WHAT n/m" on a terminal. Returns COMMAND's status.
quietly() {
  local log=$1 what=$2 line shown=
  shift 2
  {
    "$@" 2>&1
    echo "status $?"
  } | while IFS= read -r line; do
    case "$line" in
      "status "*) [ -n "$shown" ] && printf '\r\033[K'; return "${line#status }" ;;
    esac
    printf '%s\n' "$line" >>"$log"
    if [ -t 1 ] && [[ $line =~ ^\ *\[?([0-9]+/[0-9]+)[]\ ] ]]; then
      printf '\r\033[K%s %s' "$what" "${BASH_REMATCH[1]}"
      shown=1
    fi
  done
}

# build DIR LOG TARGET...: builds, saying nothing when all is up to date; on a terminal a progress
# line, elsewhere one line once done; on a failure the compiler's words and where the log is.
build() {
  local dir=$1 log=$2 start=$SECONDS before
  shift 2
  before=$(wc -l <"$log")
  if ! quietly "$log" Building cmake --build "$dir" -j "$(nproc)" "$@"; then
    echo "The build failed:" >&2
    tail -n +"$((before + 1))" "$log" | sed -n '/^FAILED: /,$p' | grep -v '^ninja: build stopped' >&2
    echo "The full log: $log" >&2
    return 1
  fi
  if ! tail -n +"$((before + 1))" "$log" | grep -q '^ninja: no work to do'; then
    echo "Built in $((SECONDS - start)) s."
  fi
}
