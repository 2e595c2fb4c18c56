// The page's sound output. SDL 2.26's browser backend has one way out: it asks the audio context
// for a ScriptProcessorNode, which browsers have deprecated (and warn of on every start), and
// mixes into that node's buffers from its `onaudioprocess`. Here the context's
// createScriptProcessor hands SDL a stand-in with the same surface: SDL still mixes on the main
// thread, a buffer at a time, whenever the stand-in asks; an AudioWorklet plays the buffers and
// asks for the next ones while a few are still queued (three buffers: about 64 ms at 48 kHz, as
// the deprecated node kept). Where a page has no AudioWorklet (an insecure origin, an old
// browser), or its module does not load, the real node is made as before. The worklet's
// `Module.tessaroAudioOutput` counts what it played (the browser tests read it).
#include <emscripten.h>

#include "engine/backend/sdl/audio_output.h"

namespace engine {
namespace {

EM_JS(void, tessaro_prepare_audio_output, (), {
    var Context = window['AudioContext'] || window['webkitAudioContext'];
    if (!Context || !window['AudioWorkletNode'] || Module['tessaroAudioOutput']) return;
    var stats = Module['tessaroAudioOutput'] = {'kind': 'none', 'frames': 0, 'peak': 0, 'starved': 0};
    var processor = [
        'class TessaroOutput extends AudioWorkletProcessor {',
        '  constructor(options) {',
        '    super();',
        '    this.queue = []; this.offset = 0; this.buffered = 0; this.asked = 0;',
        '    this.chunk = options.processorOptions.chunk; this.keep = options.processorOptions.keep;',
        '    this.played = 0; this.peak = 0; this.starved = 0;',
        '    this.port.onmessage = (e) => { this.queue.push(e.data); this.buffered += e.data[0].length; this.asked--; };',
        '  }',
        '  process(inputs, outputs) {',
        '    const out = outputs[0], n = out[0].length;',
        '    let i = 0;',
        '    while (i < n && this.queue.length) {',
        '      const chunk = this.queue[0], take = Math.min(n - i, chunk[0].length - this.offset);',
        '      for (let c = 0; c < out.length; c++) {',
        '        const from = chunk[Math.min(c, chunk.length - 1)];',
        '        out[c].set(from.subarray(this.offset, this.offset + take), i);',
        '        for (let k = this.offset; k < this.offset + take; k++) this.peak = Math.max(this.peak, Math.abs(from[k]));',
        '      }',
        '      i += take; this.offset += take; this.buffered -= take;',
        '      if (this.offset >= chunk[0].length) { this.queue.shift(); this.offset = 0; }',
        '    }',
        '    if (i < n) this.starved++;',
        '    for (let c = 0; c < out.length; c++) out[c].fill(0, i);',
        '    this.played += n;',
        '    while (this.buffered + this.asked * this.chunk < this.keep) { this.asked++; this.port.postMessage(0); }',
        '    if (this.played % 12800 < n) this.port.postMessage({played: this.played, peak: this.peak, starved: this.starved});',
        '    return true;',
        '  }',
        '}',
        'registerProcessor("tessaro-output", TessaroOutput);'
    ].join('\n');
    var moduleUrl = URL.createObjectURL(new Blob([processor], {'type': 'text/javascript'}));
    var proto = Context.prototype;
    var realCreate = proto['createScriptProcessor'];
    proto['createScriptProcessor'] = function(frames, inputs, channels) {
        var context = this;
        if (inputs || !context['audioWorklet']) return realCreate.apply(context, arguments);
        var standIn = {};
        var worklet = null, real = null, destination = null, closed = false;
        var buffers = [];
        var outputBuffer = {'numberOfChannels': channels, 'getChannelData': function(c) { return buffers[c]; }};
        var fill = function() {
            buffers = [];
            for (var c = 0; c < channels; c++) buffers.push(new Float32Array(frames));
            if (standIn['onaudioprocess']) standIn['onaudioprocess']({'outputBuffer': outputBuffer});
            worklet['port']['postMessage'](buffers, buffers.map(function(b) { return b.buffer; }));
        };
        var told = function(e) {
            if (e.data === 0) return fill();
            stats['frames'] = e.data.played;
            stats['peak'] = e.data.peak;
            stats['starved'] = e.data.starved;
        };
        var fallBack = function() {
            if (closed) return;
            real = realCreate.call(context, frames, 0, channels);
            real['onaudioprocess'] = standIn['onaudioprocess'];
            if (destination) real['connect'](destination);
            stats['kind'] = 'ScriptProcessorNode';
        };
        context['audioWorklet']['addModule'](moduleUrl).then(function() {
            if (closed) return;
            worklet = new window['AudioWorkletNode'](context, 'tessaro-output', {
                'numberOfInputs': 0, 'numberOfOutputs': 1, 'outputChannelCount': [channels],
                'processorOptions': {'chunk': frames, 'keep': frames * 3}});
            worklet['port']['onmessage'] = told;
            if (destination) worklet['connect'](destination);
            stats['kind'] = 'AudioWorklet';
        }, fallBack);
        standIn['connect'] = function(to) {
            destination = to;
            if (worklet) worklet['connect'](to);
            if (real) real['connect'](to);
        };
        standIn['disconnect'] = function() {
            closed = true;
            destination = null;
            if (worklet) {
                worklet['port']['onmessage'] = null;
                worklet['disconnect']();
            }
            if (real) real['disconnect']();
        };
        return standIn;
    };
});

}  // namespace

void PrepareAudioOutput() { tessaro_prepare_audio_output(); }

}  // namespace engine
