# make play  - install what is missing, build the game program (Release), run it
# make test  - install what is missing, build (Debug + ASan/UBSan), run every test, then a
#              short run of every fuzz target when clang is there (FUZZ_SECONDS=5 each; 0 skips)
# make bench - install what is missing, build (Release), run the benchmarks
# make shots - install what is missing, build (Release), write screenshots and a contact sheet
#              into build/shots/
JOBS ?= $(shell nproc)
REL  := build/release
TST  := build/test
FUZZ_SECONDS ?= 5

.PHONY: deps play test bench shots configure-release release playbuild testbuild clean format

deps:
	@bash scripts/install-deps.sh

configure-release: deps
	@cmake -S . -B $(REL) -DCMAKE_BUILD_TYPE=Release >/dev/null

release: configure-release
	@cmake --build $(REL) -j $(JOBS)

# The game program alone (and the layer check it waits for): nothing that play does not run.
playbuild: configure-release
	@cmake --build $(REL) -j $(JOBS) --target hingebrawl

testbuild: deps
	@cmake -S . -B $(TST) -DCMAKE_BUILD_TYPE=Debug -DHB_SANITIZE=ON -DHB_WERROR=ON >/dev/null
	@cmake --build $(TST) -j $(JOBS)

play: playbuild
	@bash scripts/play.sh $(REL)/hingebrawl $(ARGS)

test: testbuild
	@cd $(TST) && ctest --output-on-failure -j $(JOBS)
	@JOBS=$(JOBS) FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz-smoke.sh

# Without a display the start-up benchmark needs a virtual one (xvfb-run) when there is one.
bench: release
	@x=""; if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then x="xvfb-run -a"; fi; \
	for b in $(REL)/bench/bench_*; do [ -x "$$b" ] && $$x "$$b" || exit 1; done

shots: release
	@python3 scripts/shots.py --build $(REL) --jobs $(JOBS)

format:
	@find src tests bench tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
