// Runs a scripted JSON-RPC session against the language server and checks
// each message it sends back.
//   node session.js SERVER SESSION
// A session is a file of lines:
//   > JSON        a message to send ("@NAME" strings become the text of the file NAME beside it)
//   >raw TEXT     a body to send as it stands
//   < JSON        the next message the server sends must hold this (objects may hold more keys)
//   <exit N       the server must then end with status N
//   # ...         a comment
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');

const [server, sessionFile] = process.argv.slice(2);
const folder = path.dirname(sessionFile);
const steps = fs.readFileSync(sessionFile, 'utf8').split('\n')
  .map((line, i) => ({ line: line, number: i + 1 }))
  .filter((s) => s.line.trim() !== '' && !s.line.startsWith('#'));

function fillTexts(value) {
  if (typeof value === 'string' && value.startsWith('@')) return fs.readFileSync(path.join(folder, value.slice(1)), 'utf8');
  if (Array.isArray(value)) return value.map(fillTexts);
  if (value && typeof value === 'object') {
    const out = {};
    for (const key of Object.keys(value)) out[key] = fillTexts(value[key]);
    return out;
  }
  return value;
}

// Where actual fails to hold expected, as a path and the two values; null when it holds.
function mismatch(expected, actual, where) {
  if (Array.isArray(expected)) {
    if (!Array.isArray(actual) || actual.length !== expected.length) return { where, expected, actual };
    for (let i = 0; i < expected.length; i++) {
      const m = mismatch(expected[i], actual[i], `${where}[${i}]`);
      if (m) return m;
    }
    return null;
  }
  if (expected && typeof expected === 'object') {
    if (!actual || typeof actual !== 'object' || Array.isArray(actual)) return { where, expected, actual };
    for (const key of Object.keys(expected)) {
      const m = mismatch(expected[key], actual[key], `${where}.${key}`);
      if (m) return m;
    }
    return null;
  }
  return expected === actual ? null : { where, expected, actual };
}

const child = spawn(server, [], { stdio: ['pipe', 'pipe', 'inherit'] });
let buffered = Buffer.alloc(0);
const received = [];
let waiting = null;
let exitStatus = null;

child.stdout.on('data', (chunk) => {
  buffered = Buffer.concat([buffered, chunk]);
  for (;;) {
    const headerEnd = buffered.indexOf('\r\n\r\n');
    if (headerEnd < 0) break;
    const match = /content-length:\s*(\d+)/i.exec(buffered.slice(0, headerEnd).toString());
    if (!match) fail(`a header without its length: ${buffered.slice(0, headerEnd)}`);
    const length = Number(match[1]);
    if (buffered.length < headerEnd + 4 + length) break;
    received.push(JSON.parse(buffered.slice(headerEnd + 4, headerEnd + 4 + length).toString()));
    buffered = buffered.slice(headerEnd + 4 + length);
  }
  if (waiting) waiting();
});
child.on('exit', (code) => {
  exitStatus = code;
  if (waiting) waiting();
});

function fail(message) {
  console.error(`FAIL ${path.basename(sessionFile)}: ${message}`);
  child.kill();
  process.exit(1);
}

// Resolves once the test holds, or fails when the server ends or 20 s pass first.
function until(test, what) {
  return new Promise((resolve) => {
    const timer = setTimeout(() => fail(`no ${what} within 20 s`), 20000);
    const check = () => {
      if (test()) {
        clearTimeout(timer);
        waiting = null;
        resolve();
      } else if (exitStatus !== null && what !== 'exit') {
        fail(`the server ended (status ${exitStatus}) before ${what}`);
      }
    };
    waiting = check;
    check();
  });
}

function send(body) {
  child.stdin.write(`Content-Length: ${Buffer.byteLength(body)}\r\n\r\n${body}`);
}

(async () => {
  for (const step of steps) {
    const at = `line ${step.number}`;
    if (step.line.startsWith('>raw ')) {
      send(step.line.slice(5));
    } else if (step.line.startsWith('> ')) {
      send(JSON.stringify(fillTexts(JSON.parse(step.line.slice(2)))));
    } else if (step.line.startsWith('< ')) {
      const expected = JSON.parse(step.line.slice(2));
      await until(() => received.length > 0, `message for ${at}`);
      const actual = received.shift();
      const m = mismatch(expected, actual, '');
      if (m) fail(`${at}: at ${m.where || 'the top'} expected ${JSON.stringify(m.expected)}, got ${JSON.stringify(m.actual)}\nthe message: ${JSON.stringify(actual)}`);
    } else if (step.line.startsWith('<exit ')) {
      await until(() => exitStatus !== null, 'exit');
      if (exitStatus !== Number(step.line.slice(6))) fail(`${at}: the server ended with status ${exitStatus}`);
    } else {
      fail(`${at}: a step of no kind: ${step.line}`);
    }
  }
  if (received.length > 0) fail(`a message more than the session expects: ${JSON.stringify(received[0])}`);
  child.kill();
  console.log(`${path.basename(sessionFile)}: every step held`);
})();
