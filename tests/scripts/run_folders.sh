#!/usr/bin/env bash
# The run command's cluster folder: one of its own per run, removed at the end. The script runs in
# a copy of the tree whose installer, build, cluster and host are stand-ins that record the folder.
set -euo pipefail
source=$1
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/tree/tests/harness" "$work/tree/build/bin"
cp "$source/scripts/run.sh" "$work/tree/scripts/"
printf '#!/bin/sh\nexit 0\n' > "$work/tree/scripts/install-deps.sh"
printf '#!/bin/sh\nexit 0\n' > "$work/tree/scripts/build.sh"
cat > "$work/tree/tests/harness/pgcluster.sh" <<STUB
#!/bin/sh
if [ "\$1" = start ]; then mkdir -p "\$2/sock"; echo "\$2" >> "$work/folders"; fi
exit 0
STUB
printf '#!/bin/sh\nexit 0\n' > "$work/tree/build/bin/norva-host"
mkdir -p "$work/bin"; printf '#!/bin/sh\nexit 0\n' > "$work/bin/psql"
chmod +x "$work"/tree/scripts/*.sh "$work/tree/tests/harness/pgcluster.sh" "$work/tree/build/bin/norva-host" "$work/bin/psql"
for i in 1 2; do PATH="$work/bin:$PATH" TMPDIR="$work" bash "$work/tree/scripts/run.sh" >/dev/null; done
[ "$(wc -l < "$work/folders")" = 2 ] || { echo "the cluster was not started twice"; exit 1; }
[ "$(sort -u "$work/folders" | wc -l)" = 2 ] || { echo "two runs shared one folder: $(cat "$work/folders")"; exit 1; }
while read -r d; do
  [ ! -e "$d" ] || { echo "left behind: $d"; exit 1; }
done < "$work/folders"
echo ok
