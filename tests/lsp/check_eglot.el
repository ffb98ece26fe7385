;;; check_eglot.el --- eglot against vask-lsp in batch mode  -*- lexical-binding: t; -*-

;; Usage: emacs -batch -Q -l check_eglot.el SERVER SOURCE
;; Visits SOURCE in vask-mode, connects eglot (Debian's elpa-eglot) to
;; SERVER, waits for flymake to show its diagnostics, asks for hover and
;; follows a definition with xref, the way a user's M-. does.
;; Prints each failure and ends with status 1 when there were any.

;;; Code:

;; The elpa packages Debian installs, which -Q leaves out.
(require 'package)
(add-to-list 'package-directory-list "/usr/share/emacs/site-lisp/elpa")
(package-initialize)
(require 'eglot)
(require 'flymake)
(require 'xref)

(defvar check-here (file-name-directory (or load-file-name buffer-file-name)))
(add-to-list 'load-path (expand-file-name "../../editors/emacs" check-here))
(require 'vask-mode)

(defvar check-server (expand-file-name (nth 0 command-line-args-left)))
(defvar check-source (expand-file-name (nth 1 command-line-args-left)))
(setq command-line-args-left nil)

(defvar check-failures nil)
(defun check-fail (format &rest args)
  "Record a failure."
  (push (apply #'format format args) check-failures))

(defun check-wait (what test)
  "Let the server's messages in until TEST holds, for 20 s at most.
Flymake is asked each time: in batch mode no command loop starts it."
  (let ((deadline (+ (float-time) 20)))
    (while (and (not (funcall test)) (< (float-time) deadline))
      (accept-process-output nil 0.05)
      (when (eglot-managed-p) (flymake-start)))
    (or (funcall test) (progn (check-fail "no %s within 20 s" what) nil))))

(defun check-goto (line column)
  "Point to LINE (from 1) and COLUMN (from 0)."
  (goto-char (point-min))
  (forward-line (1- line))
  (forward-char column))

(with-current-buffer (find-file-noselect check-source)
  (vask-mode)
  (setq-local flymake-no-changes-timeout 0.1)
  (eglot '(vask-mode) (eglot--current-project) 'eglot-lsp-server
         (list check-server) "vask")
  (when (check-wait "connection" #'eglot-managed-p)
    ;; The warning of the post-increment on line 4.
    (when (check-wait "diagnostics" (lambda () (flymake-diagnostics)))
      (let ((diagnostics (flymake-diagnostics)))
        (unless (= (length diagnostics) 1) (check-fail "diagnostics: %S" diagnostics))
        (let ((diagnostic (car diagnostics)))
          (unless (eq (flymake-diagnostic-type diagnostic) 'eglot-warning)
            (check-fail "the diagnostic's type: %S" (flymake-diagnostic-type diagnostic)))
          (unless (= (line-number-at-pos (flymake-diagnostic-beg diagnostic)) 4)
            (check-fail "the warning's line: %d" (line-number-at-pos (flymake-diagnostic-beg diagnostic))))
          (unless (string-match-p "post-increment \"inc si\"" (flymake-diagnostic-text diagnostic))
            (check-fail "the warning: %s" (flymake-diagnostic-text diagnostic))))))
    ;; Hover on "cx=[si+];": its two lines, the last the post-increment.
    (check-goto 4 4)
    (let* ((hover (jsonrpc-request (eglot-current-server) :textDocument/hover
                                   (eglot--TextDocumentPositionParams)))
           (text (plist-get (plist-get hover :contents) :value)))
      (unless (and text (string-match-p (regexp-quote "\tmov cx,[si]\n\tinc si\n") text))
        (check-fail "hover: %S" hover)))
    ;; M-. on "<>start;" goes to the label, on "};" to the opening of its block.
    (check-goto 6 6)
    (call-interactively #'xref-find-definitions)
    (unless (= (line-number-at-pos) 1) (check-fail "definition of start: line %d" (line-number-at-pos)))
    (check-goto 12 1)
    (call-interactively #'xref-find-definitions)
    (unless (and (= (line-number-at-pos) 5) (= (- (point) (line-beginning-position)) 1))
      (check-fail "definition of the block: line %d, byte %d" (line-number-at-pos) (- (point) (line-beginning-position))))
    ;; An edit reaches the server: the error it makes is shown, then cleared.
    ;; Eglot sends a change from an idle timer, which batch mode never runs:
    ;; the check sends it as the timer would.
    (check-goto 13 0)
    (insert "\t.;\n")
    (eglot--signal-textDocument/didChange)
    (check-wait "the error of the edit"
                (lambda () (seq-some (lambda (d) (eq (flymake-diagnostic-type d) 'eglot-error)) (flymake-diagnostics))))
    (delete-region (line-beginning-position 0) (point))
    (eglot--signal-textDocument/didChange)
    (check-wait "the error cleared"
                (lambda () (not (seq-some (lambda (d) (eq (flymake-diagnostic-type d) 'eglot-error)) (flymake-diagnostics)))))
    (set-buffer-modified-p nil)
    (eglot-shutdown (eglot-current-server))))

(if (null check-failures)
    (princ "eglot: diagnostics, hover and definition held\n")
  (dolist (failure (reverse check-failures)) (message "FAIL: %s" failure))
  (kill-emacs 1))
;;; check_eglot.el ends here
