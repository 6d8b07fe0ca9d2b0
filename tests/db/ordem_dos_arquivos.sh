#!/usr/bin/env bash
# load.sql loads every numbered file of db/ in name order, and then, after the grants and before
# the demo, the module's install script, which loads every numbered file of db/modulo/ in name order.
set -euo pipefail
cd "$(dirname "$0")/../../db"
diff <(ls [0-9]*.sql) <(sed -n 's/^\\i \([0-9]\)/\1/p' load.sql)
diff <(cd modulo && ls [0-9]*.sql) <(sed -n 's/^\\ir //p' modulo/install.sql)
[ "$(grep -c '^\\i modulo/install\.sql$' load.sql)" = 1 ]
diff <(grep -A1 '^\\i 80_grants\.sql$' load.sql) <(printf '%s\n' '\i 80_grants.sql' '\i modulo/install.sql')
