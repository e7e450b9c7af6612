// One plain HTTP request. Options: --url URL [--method M] [--body TEXT] [--headers JSON]. Prints
// the status, the content type, the response headers and the body, then exits.
"use strict";
const { print, options } = require("./peer-io");

const opts = options({ url: "", method: "GET", body: null, headers: {} });
fetch(opts.url, {
  method: opts.method,
  headers: opts.headers,
  body: opts.body === null ? undefined : String(opts.body),
})
  .then(async (res) =>
    print({
      event: "response",
      status: res.status,
      type: res.headers.get("content-type"),
      headers: Object.fromEntries(res.headers.entries()),
      body: await res.text(),
    }),
  )
  .catch((err) => print({ event: "error", message: err.message }));
