# The two commands of the README; everything else lives in scripts/.
.PHONY: run test
run:
	scripts/run $(ARGS)
test:
	scripts/test
