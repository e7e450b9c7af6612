// What every peer script shares: JSON lines out on stdout, JSON commands in on stdin, and an exit
// as soon as stdin closes, so a peer never outlives the test that started it.
"use strict";
const readline = require("readline");

function print(record) {
  process.stdout.write(JSON.stringify(record) + "\n");
}

function onCommands(handle) {
  const lines = readline.createInterface({ input: process.stdin });
  lines.on("line", (line) => {
    if (line.trim() === "") return;
    let command;
    try {
      command = JSON.parse(line);
    } catch (err) {
      print({ event: "error", message: "bad command: " + err.message });
      return;
    }
    handle(command);
  });
  lines.on("close", () => process.exit(0));
}

// --name value pairs after the script name; values are JSON when they parse as JSON.
function options(defaults) {
  const result = { ...defaults };
  const args = process.argv.slice(2);
  for (let i = 0; i + 1 < args.length; i += 2) {
    const key = args[i].replace(/^--/, "");
    try {
      result[key] = JSON.parse(args[i + 1]);
    } catch {
      result[key] = args[i + 1];
    }
  }
  return result;
}

module.exports = { print, onCommands, options };
