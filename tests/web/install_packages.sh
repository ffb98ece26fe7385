#!/usr/bin/env bash
# Installs the npm packages of the page's tests as package-lock.json pins them,
# unless that very lock file was installed last time.
set -euo pipefail
cd "$(dirname "$0")"
stamp=node_modules/.installed-package-lock.json
cmp -s package-lock.json "$stamp" 2>/dev/null && exit 0
npm ci --no-audit --no-fund
cp package-lock.json "$stamp"
