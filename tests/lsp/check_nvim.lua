-- Neovim's own LSP client against vask-lsp, in headless Neovim 0.7 (which
-- has vim.lsp.start_client, not vim.lsp.start): attaches the server to a
-- buffer of program.v, waits for its diagnostics, asks for hover and
-- definition and checks the answers.
--   VASK_LSP=SERVER VASK_FILE=program.v nvim --headless --clean -n -i NONE -c 'luafile check_nvim.lua'
local server = os.getenv('VASK_LSP')
local file = os.getenv('VASK_FILE')

local function finish(failure)
  if failure then
    io.stderr:write('FAIL: ' .. failure .. '\n')
    vim.cmd('cquit 1')
  end
  io.stdout:write('neovim: diagnostics, hover and definition held\n')
  vim.cmd('qall!')
end

local ok, failure = pcall(function()
  vim.cmd('edit ' .. vim.fn.fnameescape(file))
  local buffer = vim.api.nvim_get_current_buf()
  local id = vim.lsp.start_client({ name = 'vask-lsp', cmd = { server }, root_dir = vim.fn.fnamemodify(file, ':p:h') })
  assert(id, 'the client did not start')
  assert(vim.lsp.buf_attach_client(buffer, id), 'the buffer was not attached')

  -- The warning of the post-increment on line 4.
  assert(vim.wait(10000, function() return #vim.diagnostic.get(buffer) > 0 end, 10), 'no diagnostics within 10 s')
  local diagnostics = vim.diagnostic.get(buffer)
  assert(#diagnostics == 1, 'diagnostics: ' .. vim.inspect(diagnostics))
  local warning = diagnostics[1]
  assert(warning.lnum == 3 and warning.col == 1 and warning.severity == vim.diagnostic.severity.WARN,
    'the warning: ' .. vim.inspect(warning))
  assert(warning.message:find('post-increment "inc si"', 1, true), 'the warning: ' .. warning.message)

  local client = vim.lsp.get_client_by_id(id)
  local function ask(method, line, character)
    local params = { textDocument = { uri = vim.uri_from_bufnr(buffer) }, position = { line = line, character = character } }
    local answer, err = client.request_sync(method, params, 5000, buffer)
    assert(answer and not answer.err, method .. ': ' .. vim.inspect(err or answer))
    return answer.result
  end

  local hover = ask('textDocument/hover', 3, 4)
  local text = hover.contents.value
  assert(text:find('\tmov cx,[si]\n\tinc si\n', 1, true) and text:find('post-increment', 1, true), 'hover: ' .. text)
  local lines = vim.lsp.util.convert_input_to_markdown_lines(hover.contents)
  assert(vim.tbl_contains(lines, '\tmov cx,[si]'), 'hover as Neovim shows it: ' .. vim.inspect(lines))

  -- "<>start;" to the label, "};" to the opening of its block.
  local label = ask('textDocument/definition', 5, 6)
  assert(label.uri == vim.uri_from_bufnr(buffer) and label.range.start.line == 0, 'definition: ' .. vim.inspect(label))
  local opening = ask('textDocument/definition', 11, 1)
  assert(opening.range.start.line == 4 and opening.range.start.character == 1, 'definition: ' .. vim.inspect(opening))

  -- An edit in the buffer reaches the server: the error it makes is shown, then cleared.
  vim.api.nvim_buf_set_lines(buffer, 12, 12, false, { '\t.;' })
  assert(vim.wait(10000, function()
    return #vim.diagnostic.get(buffer, { severity = vim.diagnostic.severity.ERROR }) == 1
  end, 10), 'no error after the edit')
  local error = vim.diagnostic.get(buffer, { severity = vim.diagnostic.severity.ERROR })[1]
  assert(error.lnum == 12 and error.message:find('block does not exist', 1, true), 'the error: ' .. vim.inspect(error))
  vim.api.nvim_buf_set_lines(buffer, 12, 13, false, {})
  assert(vim.wait(10000, function()
    return #vim.diagnostic.get(buffer, { severity = vim.diagnostic.severity.ERROR }) == 0
  end, 10), 'the error stayed after it was taken out')

  vim.lsp.stop_client(id)
end)
finish(not ok and tostring(failure) or nil)
