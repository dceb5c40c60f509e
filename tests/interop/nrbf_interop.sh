#!/bin/sh
# Save files written by strut-save against the reference serializer, both ways:
#   1. the fixtures show as their JSON and resave to identical bytes (nullhair: the game's own
#      rule empties all five lists, which the serializer must read back);
#   2. strut-save write gives the bytes the serializer writes from the same JSON, and the
#      serializer reads them back with the same values;
#   3. files the serializer writes from our JSON (including edge values) load in the game;
#   4. 64-bit integers in JSON keep their low 32 bits;
#   5. damaged files are refused by check, and write refuses a record too large to load.
# usage: nrbf_interop.sh STRUT_SAVE SHARED_DIR
set -eu
save=$1
shared=$2
ref="$shared/tools/nrbf-ref/run.sh"
fix="$shared/fixtures/nrbf"
if [ ! -d "$fix" ] || [ ! -f "$ref" ]; then
    echo "nrbf_interop: fixtures not found at $shared (the shared folder beside the checkout)" >&2
    exit 1
fi

if ! command -v mono >/dev/null 2>&1 || ! command -v mcs >/dev/null 2>&1; then
    echo "nrbf_interop: mono and mcs are required (Debian packages mono-runtime and mono-mcs:" >&2
    echo "  apt-get install -y --no-install-recommends mono-mcs mono-runtime)" >&2
    exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/nrbf-interop.XXXXXX")
trap 'rm -rf "$work"' EXIT
export NRBF_REF_BUILD="$work/ref-build"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# 1. Fixtures.
for n in newgame midgame nullhair; do
    "$save" show "$fix/$n.dat" > "$work/$n.show" || fail "$n: show"
    cmp -s "$work/$n.show" "$fix/$n.json" || fail "$n: show differs from $n.json"
    "$save" check "$fix/$n.dat" || fail "$n: check"
    "$save" resave "$fix/$n.dat" "$work/$n.resaved" || fail "$n: resave"
done
cmp -s "$work/newgame.resaved" "$fix/newgame.dat" || fail "newgame: resave is not byte-identical"
cmp -s "$work/midgame.resaved" "$fix/midgame.dat" || fail "midgame: resave is not byte-identical"
sh "$ref" read "$work/nullhair.resaved" > "$work/nullhair.resaved.json" || fail "nullhair: reference cannot read our resave"
grep -q '"hairsUnlocked":\[\],"makeupsUnlocked":\[\],"topsUnlocked":\[\],"skirtsUnlocked":\[\],"heelsUnlocked":\[\]}' \
    "$work/nullhair.resaved.json" || fail "nullhair: resave should hold five empty lists"

# Edge values: extreme ints, awkward floats, big and null lists.
cat > "$work/edge.json" <<'JSON'
{"build":2147483647,"gifNumber":-2147483648,"screenshotNumber":-1,"screenshotResolution":0,"screenShake":1,"musicVolume":100,"sfxVolume":7,"playTime":3.40282347E+38,"level":999999,"gems":-5,"unlockProgression":0.1,"unlockItem":-1,"hair":0,"makeup":1,"top":2,"skirt":3,"heel":4,"hairsUnlocked":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32],"makeupsUnlocked":null,"topsUnlocked":[],"skirtsUnlocked":[-2147483648,2147483647],"heelsUnlocked":null}
JSON
cat > "$work/tiny.json" <<'JSON'
{"build":1,"gifNumber":0,"screenshotNumber":0,"screenshotResolution":2,"screenShake":10,"musicVolume":0,"sfxVolume":0,"playTime":1.401298E-45,"level":0,"gems":0,"unlockProgression":0.333333343,"unlockItem":0,"hair":-1,"makeup":-1,"top":-1,"skirt":-1,"heel":-1,"hairsUnlocked":[5],"makeupsUnlocked":[],"topsUnlocked":[],"skirtsUnlocked":[1,2,3,4,5],"heelsUnlocked":[]}
JSON
cp "$fix/newgame.json" "$fix/midgame.json" "$fix/nullhair.json" "$work/"

# 2 and 3. Our writer against theirs, and each side reading the other's file.
for n in newgame midgame nullhair edge tiny; do
    "$save" write "$work/$n.json" "$work/$n.ours" || { fail "$n: write"; continue; }
    sh "$ref" write-json "$work/$n.json" "$work/$n.theirs" || { fail "$n: reference write-json"; continue; }
    cmp -s "$work/$n.ours" "$work/$n.theirs" || fail "$n: strut-save write differs from the reference's bytes"
    sh "$ref" read "$work/$n.ours" > "$work/$n.ours.json" || fail "$n: reference cannot read strut-save's file"
    cmp -s "$work/$n.ours.json" "$work/$n.json" || fail "$n: reference reads other values from strut-save's file"
    "$save" show "$work/$n.theirs" > "$work/$n.theirs.json" || fail "$n: strut-save cannot read the reference's file"
    cmp -s "$work/$n.theirs.json" "$work/$n.json" || fail "$n: strut-save reads other values from the reference's file"
done

# A file the serializer wrote, loaded as the game loads it and saved again, is still readable there.
"$save" resave "$work/edge.theirs" "$work/edge.resaved" || fail "edge: resave"
sh "$ref" read "$work/edge.resaved" > /dev/null || fail "edge: reference cannot read the game's save"

# 4. 64-bit integers from JSON are narrowed to their low 32 bits.
sed -e 's/"gems":-5/"gems":4294967301/' -e 's/"level":999999/"level":-4294967297/' \
    -e 's/"skirtsUnlocked":\[-2147483648,2147483647\]/"skirtsUnlocked":[6442450944,-1]/' "$work/edge.json" > "$work/wide.json"
"$save" write "$work/wide.json" "$work/wide.ours" || fail "wide: write"
sh "$ref" read "$work/wide.ours" > "$work/wide.read" || fail "wide: reference cannot read"
grep -q '"level":-1,"gems":5,' "$work/wide.read" || fail "wide: ints not narrowed to their low 32 bits"
grep -q '"skirtsUnlocked":\[-2147483648,-1\]' "$work/wide.read" || fail "wide: list elements not narrowed"

# 5. Damaged files: refused with a reason, exit 1.
head -c 700 "$fix/midgame.dat" > "$work/cut.dat"
: > "$work/empty.dat"
for f in cut empty; do
    if "$save" check "$work/$f.dat" 2> "$work/$f.err"; then fail "$f: check accepted a damaged file"; fi
    [ -s "$work/$f.err" ] || fail "$f: check gave no reason"
done
if "$save" write "$work/cut.dat" "$work/never" 2>/dev/null; then fail "write accepted a non-JSON input"; fi
[ ! -e "$work/never" ] || fail "write touched OUT after refusing its input"
# 2097153 wigs, added one by one, need an array of 4194304 (16 MiB): more than a save may hold.
awk -v n=2097153 '{ at = index($0, "\"hairsUnlocked\":[]"); printf "%s\"hairsUnlocked\":[0", substr($0, 1, at - 1)
                    for (i = 1; i < n; i++) printf ",0"
                    printf "]%s\n", substr($0, at + 18) }' "$fix/newgame.json" > "$work/huge.json"
cp "$fix/newgame.dat" "$work/kept.dat"
if "$save" write "$work/huge.json" "$work/kept.dat" 2> "$work/huge.err"; then fail "write wrote a file too large to load"; fi
grep -q "larger than the 16777216 bytes" "$work/huge.err" || fail "write gave no reason for a record too large"
cmp -s "$work/kept.dat" "$fix/newgame.dat" || fail "write replaced OUT with a record too large"

if [ "$failures" -ne 0 ]; then
    echo "nrbf_interop: $failures failure(s)" >&2
    exit 1
fi
echo "nrbf_interop: all checks passed"
