// The audio thread's end of the game's sound: plays the blocks of the mixer
// that sound.js posts (interleaved stereo Float32Arrays) one after the other,
// and silence when none has come yet or while the page holds it. Each block
// played is reported back (true when it was not silence), which is also what
// tells sound.js to send the next one; running dry once playing has begun is
// reported as 'starved'.
class PalomerraFeed extends AudioWorkletProcessor {
  constructor() {
    super();
    this.blocks = [];
    this.at = 0;         // the next frame of blocks[0]
    this.loud = false;   // blocks[0] has had a sample that was not silence
    this.held = false;
    this.dry = true;     // no block to play: before the first one, or starved
    this.port.onmessage = (e) => {
      if (e.data === 'hold') this.held = true;
      else if (e.data === 'play') this.held = false;
      else if (e.data instanceof Float32Array) this.blocks.push(e.data);
    };
  }

  process(inputs, outputs) {
    const left = outputs[0][0], right = outputs[0][1] || left;
    if (this.held) return true;   // the outputs start as silence
    if (this.blocks.length > 0) this.dry = false;
    for (let i = 0; i < left.length && this.blocks.length > 0; i++) {
      const block = this.blocks[0];
      const l = block[2 * this.at], r = block[2 * this.at + 1];
      left[i] = l;
      right[i] = r;
      if (l !== 0 || r !== 0) this.loud = true;
      if (2 * ++this.at >= block.length) {
        this.port.postMessage(this.loud);
        this.blocks.shift();
        this.at = 0;
        this.loud = false;
      }
    }
    if (this.blocks.length === 0 && !this.dry) {
      this.dry = true;
      this.port.postMessage('starved');
    }
    return true;
  }
}
registerProcessor('palomerra-feed', PalomerraFeed);
