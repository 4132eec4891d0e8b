#!/usr/bin/env bash
# Checks the include rule of the simulated server (docs/simulated-server.md):
# each folder of simulator/ includes only from the folders below it, and the
# rest of the program reaches the server through simulator/SimServer.h alone
# (and simulator/tds/TdsListener.h, to serve it on the network).
# Prints every include that breaks the rule; exits 1 when there is one.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

# Folders each folder may include from (besides itself).
declare -A may=(
    [base]=""
    [sql]="base"
    [store]="base"
    [system]="base store"
    [live]="base store system"
    [engine]="base sql store system live"
    [isql]="SimServer.h"
    [tds]="SimServer.h"
)

broken=0
report() {
    echo "$1: includes $2 against the rule"
    broken=1
}

while IFS= read -r file; do
    rel=${file#simulator/}
    folder=${rel%%/*}
    [ "$folder" = "$rel" ] && folder=facade
    while IFS= read -r included; do
        target=${included#simulator/}
        target_folder=${target%%/*}
        [ "$target_folder" = "$target" ] && target_folder=$target
        case $folder in
        facade)
            # The facade's header carries only the value types; its source uses everything.
            [[ $file == *.h && $target_folder != base ]] && report "$file" "$included"
            ;;
        *)
            [ "$target_folder" = "$folder" ] && continue
            [[ " ${may[$folder]:-} " == *" $target_folder "* ]] || report "$file" "$included"
            ;;
        esac
    done < <(sed -n 's/^#include "\(simulator\/[^"]*\)".*/\1/p' "$file")
done < <(git ls-files 'simulator/*.h' 'simulator/*.cpp')

# The program itself: only the facade, and the listener's face for the demo over the network.
while IFS= read -r line; do
    report "${line%%:*}" "${line##*:}"
done < <(git grep -n -o '#include "simulator/[^"]*"' -- app platform config catalogue compose \
    exec actions graph | grep -v -e '"simulator/SimServer.h"' -e '"simulator/tds/TdsListener.h"' ||
    true)

exit $broken
