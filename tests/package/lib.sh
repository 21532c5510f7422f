# Shared by the package tests (sourced): the package file, unpacked copies
# in temporary folders that go away at exit, and a failure that says why.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The one zorvel_*.deb in the package build folder $1.
deb_file() {
  local files=("$1"/zorvel_*.deb)
  [ ${#files[@]} -eq 1 ] && [ -f "${files[0]}" ] || fail "not exactly one zorvel_*.deb in $1: ${files[*]}"
  echo "${files[0]}"
}

temp_dirs=()
cleanup_temp() {
  local d
  for d in "${temp_dirs[@]}"; do
    chmod -R u+rwx -- "$d" 2>/dev/null || true
    rm -rf -- "$d"
  done
}
trap cleanup_temp EXIT

# A new temporary folder whose name holds a space and Cyrillic letters, the
# way a player's home may; the name is left in $temp.
new_temp() {
  temp="$(mktemp -d "${TMPDIR:-/tmp}/зорвель тест.XXXXXX")"
  temp_dirs+=("$temp")
}
