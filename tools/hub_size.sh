#!/usr/bin/env bash
# tools/hub_size.sh: how big the hub is to read. For each header of vexo/hub, its length in lines and how many product
# files (not tests) include it directly; then how many members class Nubo declares, what it derives from, its friends
# and how many parts it holds, counted by the compiler. It needs build/release configured.
set -euo pipefail
cd "$(dirname "$0")/.."

product=$(git ls-files '*.cpp' '*.h' | grep -v '^tests/')
printf '%-48s %6s %9s\n' header lines includers
for header in $(git ls-files 'vexo/hub/*.h' | sort); do
    includers=$(grep -lF "#include \"$header\"" $product | grep -vxF "$header" | wc -l || true)
    printf '%-48s %6s %9s\n' "$header" "$(wc -l <"$header")" "$includers"
done

# The members are the declarations directly inside the class: fields, functions, types, constants and friends. The
# bases are what it derives from, and the parts are its fields of the hub's own types.
command=$(jq -r '.[] | select(.file | endswith("vexo/hub/nubo.cpp")) | .command' build/release/compile_commands.json |
    sed -e 's/ -o [^ ]*//' -e 's/ -c [^ ]*//')
(cd build/release && $command -fsyntax-only -Xclang -ast-dump -Xclang -ast-dump-filter=Nubo \
    "$OLDPWD/vexo/hub/nubo.cpp" 2>/dev/null) |
    awk '/^CXXRecordDecl .* class Nubo definition/ { inside = 1; next }
         /^[A-Za-z]/ { inside = 0 }
         inside && /^[|`]-(public|protected|private) / { bases = bases " " $2 }
         inside && /^[|`]-FriendDecl / { friends++ }
         inside && /^[|`]-FieldDecl .*:'"'"'vexo::/ { parts++ }
         inside && /^[|`]-[A-Za-z]*Decl / && !/^[|`]-AccessSpecDecl/ && !/ implicit( |$)/ { n++ }
         END { printf "members of Nubo: %d\nbases of Nubo:%s\nfriends of Nubo: %d\nparts that Nubo holds: %d\n",
                      n, bases, friends, parts }'
