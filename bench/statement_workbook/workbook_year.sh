#!/usr/bin/env bash
# Usage: bench/statement_workbook/workbook_year.sh [items] [tool] [work folder]
# Times the year's analytic sales statement (grouped by billing date) of a demo database of `items`
# invoice items (default 200000, seed 11) printed to a PDF alone, then to the PDF and its workbook in
# the same run: wall time, CPU time (user + system: on a shared machine the steadier figure), the
# tool's split (--timings) and its peak memory (/usr/bin/time). The workbook is made on a second
# thread, so its cost shows in the wall time only where it outlasts the pages and the PDF. The
# database is written once into the work folder (default /tmp) and reused by later runs.
set -euo pipefail
items=${1:-200000}
tool=${2:-$(cd "$(dirname "$0")/../.." && pwd)/build/apps/demonstrativo/demonstrativo}
work=${3:-/tmp}
db=$work/workbook_bench_${items}_11.db
[ -f "$db" ] || "$tool" demo-db --out "$db" --items "$items" --seed 11 >/dev/null
common=(render --db "$db" --report novo --type analitico --agrupar-data --empresa 1 --almoxarifado 1
  --de 01/01/2026 --ate 31/12/2026 --timings)
run() {
  local label=$1
  shift
  local started=$(date +%s.%N)
  /usr/bin/time -f "cpu %U + %S s, peak %M KB" -o "$work/workbook_bench.time" "$tool" "${common[@]}" "$@" 2>"$work/workbook_bench.err"
  local ended=$(date +%s.%N)
  printf '%-12s wall %6.2f s, %s; load %s; %s\n' "$label" "$(echo "$ended - $started" | bc)" \
    "$(cat "$work/workbook_bench.time")" "$(cut -d' ' -f1 /proc/loadavg)" \
    "$(grep '^timings:' "$work/workbook_bench.err")"
}
run "pdf" --out "$work/workbook_bench.pdf"
run "pdf + xlsx" --out "$work/workbook_bench.pdf" --xlsx "$work/workbook_bench.xlsx"
run "xlsx" --xlsx "$work/workbook_bench.xlsx"
ls -l "$work/workbook_bench.pdf" "$work/workbook_bench.xlsx" | awk '{print $5, $9}'
