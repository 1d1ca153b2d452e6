#!/usr/bin/env bash
# Installs what is missing, builds (Release) into build/ and starts Orvanta
# from its program folder build/Orvanta/. "./run.sh --cli ARGS" runs
# orvanta-cli ARGS instead; "./run.sh --install [PREFIX]" installs the
# program folder into PREFIX (default ~/.local/opt/orvanta).
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$repo"

./scripts/install-deps.sh
./scripts/build.sh build Release >&2

program_dir="$repo/build/Orvanta"
if [[ "${1:-}" == "--install" ]]; then
    exec ./scripts/install.sh "$program_dir" "${2:-$HOME/.local/opt/orvanta}"
fi
if [[ "${1:-}" == "--cli" ]]; then
    shift
    exec "$program_dir/orvanta-cli" "$@"
fi
if [[ -x "$program_dir/orvanta" ]]; then
    exec "$program_dir/orvanta" "$@"
fi
echo "The Orvanta window is not part of this build yet; running orvanta-cli." >&2
exec "$program_dir/orvanta-cli" "$@"
