# Entry points; CMakePresets.json holds the build settings.
.PHONY: deps test test-default test-asan run bench bench-accessible fuzz clean
JOBS ?= $(shell nproc)

deps:
	bash scripts/install-deps.sh

test: deps
	$(MAKE) test-default test-asan

test-default:
	cmake --preset default
	cmake --build --preset default
	ctest --preset default -j $(JOBS)

test-asan:
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -j $(JOBS)

# The designer on the demo form (made in out/ on first run); without a
# display it runs the demo tour and writes screenshots to out/.
run: deps
	cmake --preset default
	cmake --build --preset default --target zyrplan-designer iw14zyrplanded2011
	./build/default/designer/zyrplan-designer --demo out

# The dialog's figures with Qt's accessibility bridge active: a virtual
# display, a session bus and the accessibility bus, as a screen reader has.
bench-accessible: deps
	bash scripts/install-deps.sh accessibility
	cmake --preset bench
	cmake --build --preset bench --target zyrplan-dialog-bench
	xvfb-run -a bash scripts/bench-accessible.sh ./build/bench/bench/zyrplan-dialog-bench \
	  --benchmark_filter='^Paired(WarmOpen|MouseMove|TypedChannel)/'

bench: deps
	cmake --preset bench
	cmake --build --preset bench
	./build/bench/bench/zyrplan-bench
	./build/bench/bench/zyrplan-dialog-bench
	./build/bench/bench/zyrplan-designer-bench

# Runs the form reader's, the round trip's and paste's fuzzers for FUZZ_SECONDS each (needs clang); crashes land in build/fuzz/findings.
FUZZ_SECONDS ?= 60
fuzz:
	bash scripts/install-deps.sh fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz
	mkdir -p build/fuzz/findings build/fuzz/corpus
	for target in form_reader_fuzz form_roundtrip_fuzz form_paste_fuzz; do \
	  QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=tests/lsan.supp:print_suppressions=0 ./build/fuzz/tests/fuzz/$$target \
	    -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build/fuzz/findings/$$target- build/fuzz/corpus tests/fuzz/corpus \
	    || exit 1; \
	done

clean:
	rm -rf build
