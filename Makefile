# The two commands of the README: `make run` and `make test`.
SHELL := /bin/bash
JOBS  ?= $(shell nproc)
TEST_BUILD    := build/test
RELEASE_BUILD := build/release
PACKAGE_BUILD := build/package

# Sanitizer settings for everything the test build runs (test discovery included).
export ASAN_OPTIONS  := detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS := halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS  := suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0

.PHONY: all deps test run bench release configure-release package clean

all: release

deps:
	@bash scripts/install-deps

# The package is built first, so its release build does not compete with the
# sanitizer tests; the package tests then find it up to date.
test: deps package
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVEL_SANITIZE=ON -DZORVEL_BUILD_TESTS=ON \
	  -DZORVEL_PACKAGE_BUILD_DIR=$(CURDIR)/$(PACKAGE_BUILD) >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

configure-release: deps
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DZORVEL_BUILD_TESTS=OFF -DZORVEL_BUILD_BENCH=ON >/dev/null

# The game and the command-line tool; benchmarks only when asked for.
release: configure-release
	cmake --build $(RELEASE_BUILD) -j $(JOBS) --target zorvel zorvel-lab

run: release
	@if [ -x scripts/zorvel-launch ]; then scripts/zorvel-launch $(RELEASE_BUILD)/zorvel; \
	else $(RELEASE_BUILD)/zorvel; fi

bench: configure-release
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	@for b in $(RELEASE_BUILD)/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$(basename $$b)"; "$$b" || exit 1; done

# The Debian package zorvel_<version>_<arch>.deb, built in $(PACKAGE_BUILD) and copied here.
package: deps
	@rm -f zorvel_*.deb
	JOBS=$(JOBS) scripts/build-package $(PACKAGE_BUILD)
	cp $(PACKAGE_BUILD)/zorvel_*.deb .

clean:
	rm -rf build zorvel_*.deb
