# Helpers the benchmark scripts share, sourced after "cores" is set where
# busy is used. A run's line is "KEY=VALUE KEY=VALUE ..." as engine_bench
# prints it.

# The median of the numbers on stdin, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# The value of KEY in "KEY=VALUE KEY=VALUE" (whole keys: "seconds" is not "cpu_seconds").
field() { awk -v k="$1" '{ for (i = 1; i <= NF; i++) { split($i, kv, "="); if (kv[1] == k) print kv[2] } }'; }
# A / B to three places, 0 when B is not above 0.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b > 0) ? a / b : 0 }'; }
# The share of all cores a run's line kept busy: processor time / (wall time x cores).
busy() { awk -v c="$(field cpu_seconds <<<"$1")" -v s="$(field seconds <<<"$1")" -v n="$cores" \
    'BEGIN { printf "%.3f", (s > 0) ? c / (s * n) : 0 }'; }
# Sums "seconds" and "cpu_seconds" of runs one after another (lines on
# stdin); the peak is the highest, or with "add_peaks" the sum of the
# peaks (programs side by side).
sum_runs() {
    awk -v add_peaks="$([[ "${1:-}" == add_peaks ]] && echo 1 || echo 0)" \
        '{ for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
           s += v["seconds"]; c += v["cpu_seconds"]
           if (add_peaks) k += v["maxrss_kb"]; else if (v["maxrss_kb"] > k) k = v["maxrss_kb"] }
         END { printf "seconds=%.3f maxrss_kb=%d cpu_seconds=%.3f\n", s, k, c }'
}
