// Runs a command several times and prints the medians of its wall-clock and
// CPU times and its peak resident memory, as taken by wait4:
//   measure REPEATS COMMAND [ARGUMENT...]
// prints "WALL_S CPU_S USER_S SYS_S PEAK_RSS_KIB". The command's standard
// output and standard error go to /dev/null; one unmeasured run warms the
// caches first. Any run that fails ends the measurement with status 1.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

struct Sample {
  double wall = 0, user = 0, sys = 0;
  long peak_rss_kib = 0;
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// One run of the command; false when it could not run or did not exit with 0.
bool run_once(char** command, Sample& sample) {
  double start = now();
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execvp(command[0], command);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return false;
  sample.wall = now() - start;
  sample.user = seconds(usage.ru_utime);
  sample.sys = seconds(usage.ru_stime);
  sample.peak_rss_kib = usage.ru_maxrss;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: measure REPEATS COMMAND [ARGUMENT...]\n", stderr);
    return 1;
  }
  int repeats = std::max(1, std::atoi(argv[1]));
  char** command = argv + 2;
  std::vector<double> wall, cpu, user, sys;
  long peak = 0;
  for (int i = -1; i < repeats; ++i) {  // run -1 warms up
    Sample sample;
    if (!run_once(command, sample)) {
      std::fprintf(stderr, "measure: %s failed\n", command[0]);
      return 1;
    }
    if (i < 0) continue;
    wall.push_back(sample.wall);
    cpu.push_back(sample.user + sample.sys);
    user.push_back(sample.user);
    sys.push_back(sample.sys);
    peak = std::max(peak, sample.peak_rss_kib);
  }
  std::printf("%.6f %.6f %.6f %.6f %ld\n", median(wall), median(cpu), median(user), median(sys),
              peak);
  return 0;
}
