# Everything a fresh Debian machine needs goes through these targets; each installs the
# missing packages of its set first (the sets of scripts/install-deps, named by DEPS).
BUILD := build
BUILD_TYPE := RelWithDebInfo
DEPS := build
# The checked build: clang with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzzers.
CHECK_BUILD := build-check
# The Release build of `make bench`.
BENCH_BUILD := build-bench
JOBS := $(shell nproc 2>/dev/null || echo 2)
# How long `make fuzz` runs each fuzzer (the fuzz tests of `make test` run 5 seconds each).
FUZZ_SECONDS := 60
SANITIZER_ENV := ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
	UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
FUZZERS := $(basename $(notdir $(wildcard fuzz/*.cpp)))

.PHONY: deps configure build run install package package-check test check-build bench fuzz clean

# A build step, $(call build_step,COMMAND,LOG): with QUIET_BUILD set (`make test` and `make
# package` set it) its output goes to LOG and is shown only when it fails.
build_step = $(if $(QUIET_BUILD),{ echo "building in $(dir $(2))..."; \
  $(1) >$(2) 2>&1 || { cat $(2); exit 1; }; },$(1))

deps:
	@bash scripts/install-deps $(DEPS)

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@$(call build_step,cmake --build $(BUILD) -j $(JOBS),$(BUILD)/build.log)

# Every test of the normal build, then every test but the terminal runs once more in the
# checked build, where any sanitizer report fails the test, and a short run of each fuzzer.
# The checked stage runs even when the first failed; `make test` fails when either did, and
# says which.
test: DEPS := test
test: export QUIET_BUILD := 1
test: build
	@failed=""; \
	(cd $(BUILD) && ctest --output-on-failure -j $(JOBS)) || failed="the normal build's tests"; \
	{ $(MAKE) --no-print-directory check-build && \
	  (cd $(CHECK_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -LE e2e); } || \
	  failed="$${failed:+$$failed and }the checked build or its tests"; \
	if [ -n "$$failed" ]; then echo "make test: $$failed failed" >&2; exit 1; fi

check-build: DEPS := test
check-build: deps
	@CC=clang CXX=clang++ cmake -S . -B $(CHECK_BUILD) -DCMAKE_BUILD_TYPE=Debug \
	  -DTALLYMORE_SANITIZE=ON -DTALLYMORE_FUZZ=ON -DTALLYMORE_WERROR=ON >/dev/null
	@$(call build_step,cmake --build $(CHECK_BUILD) -j $(JOBS),$(CHECK_BUILD)/build.log)

# Each fuzzer for FUZZ_SECONDS over a copy of its seed corpus; failing inputs are kept in
# $(CHECK_BUILD)/fuzz-artifacts/.
fuzz: check-build
	@set -e; for name in $(FUZZERS); do \
	  echo "fuzz: $$name for $(FUZZ_SECONDS) s"; \
	  $(SANITIZER_ENV) bash fuzz/run-fuzzer $(CHECK_BUILD)/fuzz_$$name fuzz/corpus/$$name \
	    $(FUZZ_SECONDS) $(CHECK_BUILD)/fuzz-artifacts; \
	done

clean:
	rm -rf $(BUILD) $(CHECK_BUILD) $(BENCH_BUILD)

# ---- Running, installing and packaging --------------------------------------------------------
# `make run` builds the program and its PDF converter alone, shows the build's output only when
# the build fails, and starts the program with the options of ARGS in the folder of the books
# (scripts/run-ledger; default $HOME/tallymore, or BOOKS=DIR). `make install` puts the
# programs, stripped, the manual pages and bash completions under PREFIX (staged under DESTDIR
# when given); `make package` writes the Debian package tallymore_VERSION-1_ARCH.deb into this
# folder. What they hold is listed once, in packaging/Install.cmake.
BOOKS :=
ARGS :=
PREFIX := /usr/local
DESTDIR ?=
PACKAGE_DIR := $(BUILD)/package

run: configure
	@[ -x $(BUILD)/tallymore ] || echo "building tallymore, about a minute..."
	@cmake --build $(BUILD) -j $(JOBS) --target tallymore tallymore-pdf >$(BUILD)/run-build.log 2>&1 || \
	  { cat $(BUILD)/run-build.log; exit 1; }
	@bash scripts/run-ledger $(BUILD)/tallymore "$(BOOKS)" $(ARGS)

install: configure
	@cmake --build $(BUILD) -j $(JOBS) --target installables
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

package: DEPS := package
package: QUIET_BUILD := 1
package: configure
	@$(call build_step,cmake --build $(BUILD) -j $(JOBS) --target installables,$(BUILD)/package-build.log)
	@rm -rf $(PACKAGE_DIR)
	@cpack --config $(BUILD)/CPackConfig.cmake -B $(PACKAGE_DIR) >$(PACKAGE_DIR).log 2>&1 || \
	  { cat $(PACKAGE_DIR).log; exit 1; }
	@set -e; cd $(PACKAGE_DIR) && for deb in *.deb; do mv "$$deb" $(CURDIR)/; \
	  echo "package: wrote $$deb"; done

# lintian at its default level, where any error or warning fails; then installs the package
# just made into a fresh Debian 12 root (debootstrap, as root) and runs the sample
# walk-through there.
package-check: package
	@bash scripts/install-deps package-check
	@deb=$$(ls -t tallymore_*.deb | head -1) && lintian --fail-on error,warning "$$deb" && \
	  echo "package-check: lintian finds no error or warning in $$deb"
	@bash scripts/check-package "$$(ls -t tallymore_*.deb | head -1)"
# ---- end of running, installing and packaging -------------------------------------------------

# ---- Benchmarks ------------------------------------------------------------------------------
# A Release build of its own in $(BENCH_BUILD), linked fully statically, and beside it, for
# each fast path of base/FastPaths.h, the program built without it in
# $(BENCH_BUILD)/without-NAME (the same build but for TALLYMORE_PLAIN_PATHS=NAME), and the
# program as the package links it in $(BENCH_BUILD)/packaged. First the whole line-mode runs
# (scripts/bench-run: the output checks against the floor, a C program that writes the same
# bytes, and the builds without a fast path; the ratios to `ledger bal`, of the static and of
# the packaged program, to a C program that only exits and to the floor; the peak resident
# size; what each fast path gains), then the reports through the scripted console (Google
# Benchmark), then the book beside enscript and ps2pdf (scripts/bench-book).
BENCH_PAIRS := 51

bench: DEPS := bench
bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTALLYMORE_LINK=static >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) \
	  --target tallymore tallymore_wholerun tallymore_exit_only tallymore_floor tallymore_bench
	@set -e; for name in $$($(BENCH_BUILD)/tallymore_wholerun --fast-paths); do \
	  cmake -S . -B $(BENCH_BUILD)/without-$$name -DCMAKE_BUILD_TYPE=Release \
	    -DTALLYMORE_LINK=static -DTALLYMORE_PLAIN_PATHS=$$name >/dev/null; \
	  cmake --build $(BENCH_BUILD)/without-$$name -j $(JOBS) --target tallymore >/dev/null; \
	done
	@cmake -S . -B $(BENCH_BUILD)/packaged -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BENCH_BUILD)/packaged -j $(JOBS) --target tallymore >/dev/null
	@bash scripts/bench-run $(BENCH_BUILD) $(BENCH_PAIRS)
	@bash scripts/bench-bank $(BENCH_BUILD)
	@$(BENCH_BUILD)/tallymore_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	@bash scripts/bench-book $(BENCH_BUILD)
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target tallymore-web tallymore-pdf && bash scripts/bench-web $(BENCH_BUILD)
# ---- end of benchmarks -----------------------------------------------------------------------
