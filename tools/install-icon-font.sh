#!/usr/bin/env bash
# Installs the icon font of the interface, FluentSystemIcons-Regular.ttf, from the
# npm package @fluentui/react-icons (MIT) into /usr/local/share/orvo-studio/fonts,
# with the package's manifest and licence beside it. The build copies it into
# the theme's resources; it is never committed.
# Idempotent: with the pinned version in place it does nothing.
set -euo pipefail

version=2.0.347
dest=/usr/local/share/orvo-studio/fonts
font=FluentSystemIcons-Regular.ttf
stamp="$dest/.fluentui-react-icons-$version"

[ -f "$dest/$font" ] && [ -f "$stamp" ] && exit 0

command -v npm >/dev/null || { echo "npm is missing: apt-get install npm" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "Fetching the icon font from @fluentui/react-icons@$version"
# npm pack checks the tarball against the registry's integrity hash.
(cd "$work" && npm pack --silent "@fluentui/react-icons@$version" >/dev/null)
tar -xzf "$work/fluentui-react-icons-$version.tgz" -C "$work" \
  "package/lib/utils/fonts/$font" package/package.json
grep -q '"license": "MIT"' "$work/package/package.json" \
  || { echo "@fluentui/react-icons@$version is no longer MIT-licensed" >&2; exit 1; }

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" install -d "$dest"
"${sudo_cmd[@]}" install -m 0644 "$work/package/lib/utils/fonts/$font" "$dest/$font"
"${sudo_cmd[@]}" install -m 0644 "$work/package/package.json" "$dest/fluentui-react-icons.package.json"
"${sudo_cmd[@]}" tee "$dest/FluentSystemIcons-LICENSE" >/dev/null <<'LICENSE'
FluentSystemIcons-Regular.ttf, from the npm package @fluentui/react-icons
(https://github.com/microsoft/fluentui-system-icons), MIT License:

Copyright (c) 2020 Microsoft Corporation

Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all
copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
SOFTWARE.
LICENSE
"${sudo_cmd[@]}" touch "$stamp"
