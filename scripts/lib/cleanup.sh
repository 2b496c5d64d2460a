# Sourced by the scripts that leave nothing behind, however they end: one
# EXIT trap stops their background processes and removes their temporary
# folders. Sourcing it sets that trap.
#
# remove_at_exit FOLDER...: at exit each FOLDER is removed with all in it.
# stop_at_exit VAR...: at exit the process whose number the variable VAR
#   then holds is killed (none while VAR is empty), in the order given; the
#   script then waits for all its children before any folder is removed.
cleanup_process_vars=()
cleanup_folders=()

remove_at_exit() {
  cleanup_folders+=("$@")
}

stop_at_exit() {
  cleanup_process_vars+=("$@")
}

# Never stops half-way (a process that ended already is no failure), so
# that the folders go too.
run_cleanup() {
  local cleanup_var cleanup_folder
  for cleanup_var in "${cleanup_process_vars[@]}"; do
    if [ -n "${!cleanup_var:-}" ]; then kill "${!cleanup_var}" 2>/dev/null || true; fi
  done
  if [ ${#cleanup_process_vars[@]} -gt 0 ]; then wait 2>/dev/null || true; fi
  for cleanup_folder in "${cleanup_folders[@]}"; do rm -rf "$cleanup_folder"; done
}
trap run_cleanup EXIT
