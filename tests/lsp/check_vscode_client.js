// The VS Code extension's server set-up, run through the JSON-RPC engine of
// VS Code's language client (vscode-languageserver-protocol, which
// vscode-languageclient speaks through; the npm packages as
// editors/vscode/package-lock.json pins them): the extension's command is
// started, a document of the extension's language opened, its diagnostics
// awaited, hover and definition asked for.
//   NODE_PATH=.../node_modules node check_vscode_client.js SERVER SOURCE
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const rpc = require('vscode-languageserver-protocol/node');
const extension = require('../../editors/vscode/extension.js');

const [server, source] = process.argv.slice(2);
const options = extension.serverOptions(server);
const language = extension.clientOptions().documentSelector[0].language;
const uri = 'file://' + path.resolve(source);

function fail(message) {
  console.error('FAIL: ' + message);
  process.exit(1);
}
setTimeout(() => fail('the session did not end within 60 s'), 60000).unref();

(async () => {
  const child = spawn(options.command, options.args, { stdio: ['pipe', 'pipe', 'inherit'] });
  const connection = rpc.createProtocolConnection(
    new rpc.StreamMessageReader(child.stdout), new rpc.StreamMessageWriter(child.stdin));
  const diagnostics = [];
  let published = null;
  connection.onNotification(rpc.PublishDiagnosticsNotification.type, (params) => {
    diagnostics.push(params);
    if (published) published();
  });
  connection.listen();
  const nextDiagnostics = () => new Promise((resolve) => {
    if (diagnostics.length) return resolve(diagnostics.shift());
    published = () => { published = null; resolve(diagnostics.shift()); };
  });

  const init = await connection.sendRequest(rpc.InitializeRequest.type, { processId: process.pid, rootUri: null, capabilities: {} });
  if (init.capabilities.textDocumentSync.change !== rpc.TextDocumentSyncKind.Incremental) fail('not incremental sync');
  connection.sendNotification(rpc.InitializedNotification.type, {});
  connection.sendNotification(rpc.DidOpenTextDocumentNotification.type,
    { textDocument: { uri, languageId: language, version: 1, text: fs.readFileSync(source, 'utf8') } });

  const opened = await nextDiagnostics();
  if (opened.uri !== uri || opened.diagnostics.length !== 1 || opened.diagnostics[0].severity !== rpc.DiagnosticSeverity.Warning ||
      opened.diagnostics[0].range.start.line !== 3) fail('diagnostics: ' + JSON.stringify(opened));

  const hover = await connection.sendRequest(rpc.HoverRequest.type, { textDocument: { uri }, position: { line: 3, character: 4 } });
  if (!hover.contents.value.includes('\tmov cx,[si]\n\tinc si\n')) fail('hover: ' + JSON.stringify(hover));
  const definition = await connection.sendRequest(rpc.DefinitionRequest.type, { textDocument: { uri }, position: { line: 10, character: 4 } });
  if (definition.uri !== uri || definition.range.start.line !== 12) fail('definition: ' + JSON.stringify(definition));

  connection.sendNotification(rpc.DidChangeTextDocumentNotification.type, {
    textDocument: { uri, version: 2 },
    contentChanges: [{ range: { start: { line: 12, character: 0 }, end: { line: 12, character: 0 } }, text: '\t.;\n' }],
  });
  const changed = await nextDiagnostics();
  if (!changed.diagnostics.some((d) => d.severity === rpc.DiagnosticSeverity.Error && d.code === '07')) fail('after the edit: ' + JSON.stringify(changed));

  await connection.sendRequest(rpc.ShutdownRequest.type);
  connection.sendNotification(rpc.ExitNotification.type);
  const status = await new Promise((resolve) => child.on('exit', resolve));
  if (status !== 0) fail('the server ended with status ' + status);
  console.log('vscode client: diagnostics, hover and definition held');
  process.exit(0);
})().catch((error) => fail(String(error && error.stack || error)));
