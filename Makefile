# The two commands of the README; everything else lives in scripts/.
# Make's directory lines would only clutter what the scripts report.
MAKEFLAGS += --no-print-directory
.PHONY: run test
run:
	@scripts/run $(ARGS)
test:
	@scripts/test
