#!/usr/bin/env bash
# Rewrites vocabulary/css_data.txt from the pinned versions of mdn-data,
# @mdn/browser-compat-data and web-features. Needs node and npm; the build and the tests
# never do. Review the difference and commit the file.
#
#   tools/update_css_data.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

# Pinned: change a version here, run the script, review, commit.
packages=(mdn-data@2.38.1 @mdn/browser-compat-data@8.1.9 web-features@3.42.0)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
npm init -y >/dev/null
npm install --no-audit --no-fund --ignore-scripts --save-exact "${packages[@]}" >/dev/null
node "$root/tools/css_data/make_css_data.mjs" "$work/node_modules" "$root/vocabulary/css_data.txt"
