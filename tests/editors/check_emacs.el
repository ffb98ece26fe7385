;;; check_emacs.el --- checks editors/emacs/vask-mode.el in batch mode  -*- lexical-binding: t; -*-

;; Usage: emacs -batch -Q -l check_emacs.el CHECK [VASK]
;;   faces             every case of cases.tsv gets its face after font-lock-ensure
;;   compile-gnu       M-x compile of vask -X gnu on a source with an error, then next-error
;;   compile-default   the same with vask's default error form
;;   compile-after-verilog  compile-gnu from a buffer that was in verilog-mode
;;                     and was switched with M-x vask-mode
;; Each compile check also runs vask -W on a source with a warning, which
;; next-error must visit as a warning.
;; Prints each failure and ends with status 1 when there were any.

;;; Code:

(defvar check-here (file-name-directory (or load-file-name buffer-file-name)))
(add-to-list 'load-path (expand-file-name "../../editors/emacs" check-here))
(require 'vask-mode)
;; The set-up of the mode's commentary: visiting a .v source must not load
;; verilog-mode, whose error rules would come before vask's.
(add-to-list 'auto-mode-alist '("\\.[vV]\\'" . vask-mode))

(defvar check-failures nil)

(defun check-fail (format &rest args)
  "Record a failure."
  (push (apply #'format format args) check-failures))

(defun check-faces ()
  "Every case of cases.tsv, fontified in a vask-mode buffer."
  (with-temp-buffer
    (insert-file-contents (expand-file-name "cases.tsv" check-here))
    (let ((row 0))
      (dolist (line (split-string (buffer-string) "\n"))
        (setq row (1+ row))
        (unless (or (string= line "") (string-prefix-p "#" line))
          (let* ((fields (split-string line "\t"))
                 (source (replace-regexp-in-string "⇥" "\t" (replace-regexp-in-string "↵" "\n" (nth 0 fields))))
                 (want (nth 3 fields))
                 (at (string-match "▸" source))
                 (text (replace-match "" t t source)))
            (with-temp-buffer
              (insert text)
              (vask-mode)
              (font-lock-ensure)
              (let* ((face (get-text-property (1+ at) 'face))
                     (faces (if (listp face) face (list face)))
                     (ok (if (string= want "none")
                             (null face)
                           (seq-every-p (lambda (w) (memq (intern w) faces)) (split-string want "+")))))
                (unless ok
                  (check-fail "cases.tsv:%d: %S at %d: expected %s, got %S" row text at want face))))))))))

(defvar check-from-verilog nil
  "Whether M-x compile runs from FILE visited in `verilog-mode' and switched with M-x vask-mode.")

(defun check-compile (command file line type)
  "Run COMMAND with M-x compile in a folder of sources; next-error must visit FILE at LINE.
The message there must be of TYPE: 2 for an error, 1 for a warning."
  (let* ((dir (make-temp-file "vask-emacs-" t))
         (default-directory (file-name-as-directory dir)))
    (with-temp-file "prog.v" (insert " ax=bx;\n\\ a comment\n ax=bx,cx;\n"))
    (with-temp-file "warn.v" (insert "\\ a comment\n\tax**bx;\n"))
    (when check-from-verilog
      (find-file file)
      (verilog-mode)
      (vask-mode))
    (let ((buffer (compile command)))
      (while (get-buffer-process buffer) (accept-process-output nil 0.1))
      (with-current-buffer buffer
        (goto-char (point-min))
        (condition-case err
            (progn
              (compilation-next-error 1)
              (let ((got (compilation--message->type (get-text-property (point) 'compilation-message))))
                (unless (eq got type)
                  (check-fail "%s: a message of type %s, expected %s" command got type)))
              (compile-goto-error)
              (unless (and (equal (buffer-file-name) (expand-file-name file dir))
                           (= (line-number-at-pos) line))
                (check-fail "%s: visited %s line %d, expected %s line %d"
                            command (buffer-file-name) (line-number-at-pos) file line)))
          (error (check-fail "%s: no error found (%S) in:\n%s" command err
                             (with-current-buffer buffer (buffer-string)))))))
    (delete-directory dir t)))

(defun check-compile-forms (vask options)
  "M-x compile of VASK with OPTIONS on the source with an error, then on the one with a warning.
The warning is run with -W, and with -Werror, which makes it an error."
  (let ((command (concat (shell-quote-argument vask) options)))
    (check-compile (concat command " prog.v") "prog.v" 3 2)
    (check-compile (concat command " -W warn.v") "warn.v" 2 1)
    (check-compile (concat command " -Werror warn.v") "warn.v" 2 2)))

(let ((check (pop command-line-args-left))
      (vask (pop command-line-args-left)))
  (pcase check
    ("faces" (check-faces))
    ("compile-gnu" (check-compile-forms vask " -X gnu") (check-compile-forms vask " -X vc"))
    ("compile-default" (check-compile-forms vask ""))
    ("compile-after-verilog"
     (setq check-from-verilog t)
     (check-compile-forms vask " -X gnu") (check-compile-forms vask " -X vc")))
  (dolist (f (reverse check-failures)) (message "FAIL: %s" f))
  (message "emacs %s: %s" check (if check-failures "failed" "passed"))
  (kill-emacs (if check-failures 1 0)))

;;; check_emacs.el ends here
