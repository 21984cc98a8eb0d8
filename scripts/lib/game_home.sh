# Sourced by the benchmark and screenshot scripts: a player's folders of their own.

# fresh_home WORK: empty data, config, cache and runtime folders under WORK (the cache kept
# between runs, as a player's is), pointed at by the XDG variables; the save goes in
# $XDG_DATA_HOME/Zanmato.
fresh_home() {
  local work=$1
  rm -rf "$work/home"
  mkdir -p "$work/home/data/Zanmato" "$work/home/runtime" "$work/cache"
  chmod 700 "$work/home/runtime"
  export XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
  export XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/home/runtime"
}
