# Every target first installs the Debian packages that are missing.

JOBS ?= $(shell nproc)
SOURCES = $(shell git ls-files -co --exclude-standard '*.h' '*.cpp')

build = cmake --preset $(1) >/dev/null && cmake --build build/$(1) -j $(JOBS) --target $(2)
check = ctest --test-dir build/$(1) -j $(JOBS) --output-on-failure --no-tests=error

.PHONY: all test bench demo sanitize tsan fuzz format check-format packages clean

all: packages
	$(call build,release,all)

test: all
	$(call check,release)

# Plays the office example into out/demo and checks what it wrote. It starts a new drawing, so it can run again.
demo: all
	build/release/bin/ducthost examples/office.duct --out out/demo
	/usr/bin/python3 tests/host/check_outputs.py out/demo --dxf-count 3

bench: packages
	$(call build,release,ductbench)
	mkdir -p out
	build/release/bin/ductbench --benchmark_out=out/bench.json --benchmark_out_format=json

sanitize tsan: packages
	$(call build,$@,all)
	$(call check,$@)

# Builds the fuzz targets with clang and runs each for FUZZ_SECONDS on corpora made from the core's own outputs.
FUZZ_SECONDS ?= 600
FUZZ_TARGETS = drawing_file dxf typed_input host_records
fuzz: packages
	$(call build,fuzz,fuzzers)
	scripts/fuzz.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

format: packages
	@clang-format-16 -i $(SOURCES)

check-format: packages
	@clang-format-16 --dry-run --Werror $(SOURCES)

packages:
	@scripts/install_packages.sh

clean:
	rm -rf build out
