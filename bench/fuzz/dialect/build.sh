#!/usr/bin/env bash
# Builds the dialect fuzzer (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and its seed
# corpus: the statement fragments of src/statements, the lookup statements and the seeds/ folder.
# Needs clang and libclang-rt (Debian: clang, libclang-rt-14-dev) and a configured main build for the
# ERP schema text (scripts/build). Not part of CI.
# Usage: bench/fuzz/dialect/build.sh        (BUILD_DIR: the main build, default ./build;
#                                            FUZZ_DIR: where to build, default ./build-fuzz/dialect)
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
out=${FUZZ_DIR:-$root/build-fuzz/dialect}
schema_text=$build_dir/erp/SchemaText.cpp
[[ -f $schema_text ]] || { echo "no $schema_text: run scripts/build first" >&2; exit 1; }
mkdir -p "$out/obj" "$out/seeds"

flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
       -fno-sanitize-recover=undefined -DSQLITE_CORE -I"$root/src" -I"$root/erp" $(pkg-config --cflags Qt6Core))
sources=("$root"/src/data/sqlite/*.cpp "$root/src/data/DecimalNumbers.cpp" "$root/src/data/Variant.cpp"
         "$root/src/data/Formats.cpp" "$root"/erp/routines/*.cpp "$root/erp/schema/Schema.cpp" "$schema_text"
         "$root/bench/fuzz/dialect/DialectFuzzer.cpp")
objects=()
for source in "${sources[@]}"; do
  object=$out/obj/$(echo "${source#$root/}" | tr / _).o
  if [[ ! -f $object || $source -nt $object ]]; then clang++ "${flags[@]}" -fPIC -c "$source" -o "$object"; fi
  objects+=("$object")
done
clang++ -fsanitize=fuzzer,address,undefined "${objects[@]}" -o "$out/dialect_fuzzer" \
  $(pkg-config --libs Qt6Core) -lsqlite3

# One seed a file: every statement fragment, every string literal of the lookup statements, and the
# hand-written dialect seeds.
find "$root/src/statements" -name '*.sql' -exec cp {} "$out/seeds/" \;
python3 - "$root/src/statements/panel/LookupStatements.cpp" "$out/seeds" <<'PY'
import re, sys, pathlib
text = pathlib.Path(sys.argv[1]).read_text()
for n, literal in enumerate(re.findall(r'"((?:[^"\\]|\\.)*)"', text)):
    if re.search(r'\bselect\b', literal, re.I):
        pathlib.Path(sys.argv[2], f'lookup_{n}.sql').write_text(literal.encode().decode('unicode_escape'))
PY
cp "$root"/bench/fuzz/dialect/seeds/*.sql "$out/seeds/"
echo "built $out/dialect_fuzzer with $(ls "$out/seeds" | wc -l) seeds"
