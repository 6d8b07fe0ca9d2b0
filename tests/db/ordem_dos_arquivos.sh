#!/usr/bin/env bash
# load.sql loads every numbered file of db/ in name order, and the module's install script (once,
# before the grants) every numbered file of db/modulo/ in name order.
set -euo pipefail
cd "$(dirname "$0")/../../db"
diff <(ls [0-9]*.sql) <(sed -n 's/^\\i \([0-9]\)/\1/p' load.sql)
diff <(cd modulo && ls [0-9]*.sql) <(sed -n 's/^\\ir //p' modulo/install.sql)
[ "$(grep -c '^\\i modulo/install\.sql$' load.sql)" = 1 ]
diff <(grep -E '^\\i (modulo/|80_)' load.sql) <(printf '%s\n' '\i modulo/install.sql' '\i 80_grants.sql')
