// Starts vask-lsp for vask documents through VS Code's language client:
// the errors and warnings as you type, the assembly of the statement under
// the cursor, labels and blocks to go to, outline, folding and highlighting.
'use strict';

let client;

// How the client starts the server: the command, speaking over its
// standard input and output.
function serverOptions(command) {
  return { command, args: [] };
}

// Which documents the server is for.
function clientOptions() {
  return { documentSelector: [{ language: 'vask' }] };
}

function activate(context) {
  const vscode = require('vscode');
  const { LanguageClient } = require('vscode-languageclient/node');
  const command = vscode.workspace.getConfiguration('vask').get('server.path', 'vask-lsp');
  client = new LanguageClient('vask', 'vask language server', serverOptions(command), clientOptions());
  context.subscriptions.push(client.start());
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate, serverOptions, clientOptions };
