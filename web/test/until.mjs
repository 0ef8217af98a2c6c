// Polls `probe` every 100 ms until it gives a truthy value, which it returns; throws once
// `seconds` have passed, naming `what` was awaited.
export async function until(probe, seconds, what) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}
