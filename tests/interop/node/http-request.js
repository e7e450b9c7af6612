// One plain HTTP request. Options: --url URL [--method M] [--body TEXT]. Prints the status,
// the content type and the body, then exits.
"use strict";
const { print, options } = require("./peer-io");

const opts = options({ url: "", method: "GET", body: null });
fetch(opts.url, { method: opts.method, body: opts.body === null ? undefined : String(opts.body) })
  .then(async (res) =>
    print({ event: "response", status: res.status, type: res.headers.get("content-type"), body: await res.text() }),
  )
  .catch((err) => print({ event: "error", message: err.message }));
