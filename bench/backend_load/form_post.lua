-- One form post, the same for every request: the body comes from the environment (BODY), already
-- form encoded, as the app sends its fields.
wrk.method = "POST"
wrk.body = os.getenv("BODY")
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
