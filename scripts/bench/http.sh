#!/usr/bin/env bash
# Requests per second of "GET /index.html" over loopback, one request per connection
# (keep-alive off), our host bridge against nginx serving the same file, and the ratio.
# Then the start-up time of build/velorin --sans-fenetre to its ready line.
#
# Needs: apt-get install nginx-light wrk   (not installed by scripts/installer.sh: a
# benchmark is not part of `make test`).
#
# Usage: scripts/bench/http.sh [build folder]   (after `make build`: it runs build/velorin)
# Environment: DUREE (s per run, 10), CONNEXIONS (16), TOURS (alternated runs, 3),
#              DEMARRAGES (start-ups timed, 10).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
duree=${DUREE:-10}
connexions=${CONNEXIONS:-16}
tours=${TOURS:-3}
demarrages=${DEMARRAGES:-10}

for outil in wrk nginx; do
  command -v "$outil" >/dev/null || { echo "$outil manquant : apt-get install nginx-light wrk" >&2; exit 1; }
done

travail=$(mktemp -d)
pids=()
nettoyer() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$travail"
}
trap nettoyer EXIT

[ -x "$build/velorin" ] || { echo "$build/velorin manquant : lancez d'abord make build" >&2; exit 1; }

# Waits for "Velorin prêt : http://127.0.0.1:<port>/…" on the file and prints the port.
attendre_port() {
  for _ in $(seq 1 200); do
    ligne=$(grep -ao 'Velorin prêt : http://127.0.0.1:[0-9]*' "$1" 2>/dev/null || true)
    if [ -n "$ligne" ]; then echo "${ligne##*:}"; return; fi
    sleep 0.05
  done
  echo "pas de ligne prête" >&2; exit 1
}

mkdir -p "$travail/donnees"
"$build/velorin" --sans-fenetre --port-hote 0 --donnees "$travail/donnees" >"$travail/pont.log" 2>&1 &
pids+=($!)
port_pont=$(attendre_port "$travail/pont.log")

# nginx serves the very bytes the binary carries.
site="$travail/site"
mkdir -p "$site"
curl -sf -o "$site/index.html" "http://127.0.0.1:$port_pont/index.html"
chmod -R a+rX "$travail"
echo "Fichier servi : index.html, $(wc -c <"$site/index.html") octets"

# The first port after ours that nobody answers on.
port_nginx=$((port_pont + 1))
while (exec 3<>"/dev/tcp/127.0.0.1/$port_nginx") 2>/dev/null; do port_nginx=$((port_nginx + 1)); done
mkdir -p "$travail/nginx"
cat >"$travail/nginx/nginx.conf" <<CONF
worker_processes auto;
pid $travail/nginx/nginx.pid;
error_log $travail/nginx/error.log;
daemon off;
events { worker_connections 1024; }
http {
  access_log off;
  keepalive_timeout 0;
  client_body_temp_path $travail/nginx;
  proxy_temp_path $travail/nginx;
  fastcgi_temp_path $travail/nginx;
  uwsgi_temp_path $travail/nginx;
  scgi_temp_path $travail/nginx;
  types { text/html html; }
  server {
    listen 127.0.0.1:$port_nginx;
    root $site;
    add_header Cache-Control no-store;
  }
}
CONF
nginx -p "$travail/nginx" -c "$travail/nginx/nginx.conf" &
pids+=($!)
for _ in $(seq 1 100); do
  curl -sf -o /dev/null "http://127.0.0.1:$port_nginx/index.html" 2>/dev/null && break
  sleep 0.05
done
for port in "$port_pont" "$port_nginx"; do
  taille=$(curl -sf "http://127.0.0.1:$port/index.html" | wc -c)
  [ "$taille" -eq "$(wc -c <"$site/index.html")" ] || { echo "réponse incomplète sur $port" >&2; exit 1; }
done

mesurer() {
  wrk -t2 -c"$connexions" -d"${duree}s" -H "Connection: close" "http://127.0.0.1:$1/index.html" |
    awk '/^Requests\/sec:/ {print $2} /Socket errors|Non-2xx/ {print "  " $0 > "/dev/stderr"}'
}
mediane() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

echo "wrk : ${tours} tours alternés de ${duree} s, ${connexions} connexions, Connection: close"
pont=() ; nginx=()
for tour in $(seq 1 "$tours"); do
  pont+=("$(mesurer "$port_pont")")
  nginx+=("$(mesurer "$port_nginx")")
  echo "  tour $tour : pont hôte ${pont[-1]} req/s, nginx ${nginx[-1]} req/s"
done
m_pont=$(mediane "${pont[@]}")
m_nginx=$(mediane "${nginx[@]}")
echo "Médianes : pont hôte $m_pont req/s, nginx $m_nginx req/s, rapport pont/nginx $(awk -v a="$m_pont" -v b="$m_nginx" 'BEGIN {printf "%.2f", a/b}')"

durees=()
for _ in $(seq 1 "$demarrages"); do
  donnees=$(mktemp -d -p "$travail")
  mkfifo "$donnees/sortie"
  debut=$(date +%s%N)
  "$build/velorin" --sans-fenetre --port-hote 0 --donnees "$donnees" >"$donnees/sortie" 2>/dev/null &
  pid=$!
  while IFS= read -r ligne; do
    [[ $ligne == "Velorin prêt : "* ]] && break
  done <"$donnees/sortie"
  durees+=($(( ($(date +%s%N) - debut) / 1000000 )))
  kill "$pid"; wait "$pid" 2>/dev/null || true
done
tries=$(printf '%s\n' "${durees[@]}" | sort -g)
echo "Démarrage jusqu'à la ligne prête (build/velorin --sans-fenetre, ${demarrages} fois) : médiane $(mediane "${durees[@]}") ms, min $(head -1 <<<"$tries") ms, max $(tail -1 <<<"$tries") ms"
