;;; vask-mode.el --- Major mode for the vask operator notation for x86 code  -*- lexical-binding: t; -*-

;; Author: the vask developers
;; Version: 1.04
;; Keywords: languages, assembler
;; Package-Requires: ((emacs "25.1"))

;;; Commentary:

;; Highlighting, comments and build errors for sources in the vask
;; notation (ax=bx+cx; <>**=**; =={ ... };), which vask translates into
;; assembler source.
;;
;; A line that begins with ! is raw; text in the first column is assembler
;; text up to its ; (a name and : is a label); a line that begins with a
;; blank holds statements, which end at ;, { or a ? after an operand and
;; may run over lines; a backslash outside quotes starts a comment.
;;
;; Set-up (.v files also mean other languages, so the association is yours
;; to make):
;;
;;   (require 'vask-mode)
;;   (add-to-list 'auto-mode-alist '("\\.[vV]\\'" . vask-mode))
;;
;; or a first line "\ -*- mode: vask -*-" in the source.  M-x compile runs
;; vask -W -X gnu on the file; next-error visits the errors of each of
;; vask's forms, and its warnings, shown as warnings.

;;; Code:

(require 'compile)
(require 'seq)

(defgroup vask nil
  "The vask operator notation for x86 code."
  :group 'languages)

(defface vask-raw-line '((t :inherit font-lock-doc-face))
  "Face for raw lines, those that begin with !."
  :group 'vask)

(defconst vask--condition
  (regexp-opt '(">>=" "=>>" "<<=" "=<<" ">=" "=>" "<=" "=<" "+-" "-+"
                "--" "++" "<>" "<<" ">>" "<" ">" "==" "&&" "||"))
  "The 20 condition operators.")

(defconst vask--statement-start
  '("^[ \t]+" "^[[:alnum:]$_]*:[ \t]*" "[;{][ \t]*" "[][:alnum:])'\"*-][ \t]*\\?[ \t]*")
  "What may stand before a statement on its line, each ending where it begins.")

(defun vask--statement-start-p (pos)
  "Whether a statement begins at POS."
  (save-match-data
    (save-excursion
      (goto-char pos)
      (let ((bol (line-beginning-position)))
	(and (> pos bol)
             (seq-some (lambda (before) (looking-back before bol)) vask--statement-start))))))

(defun vask--in-comment-or-string-p (pos)
  "Whether POS lies in a comment or a string."
  (save-match-data (nth 8 (save-excursion (syntax-ppss pos)))))

(defun vask--at-statement-start (regexp)
  "A font-lock matcher for REGEXP where it begins a statement."
  (lambda (limit)
    (let (found)
      (while (and (not found) (re-search-forward regexp limit t))
        (let ((begin (match-beginning 0)))
          (if (and (vask--statement-start-p begin)
                   (not (vask--in-comment-or-string-p begin)))
              (setq found t)
            (goto-char (1+ begin)))))
      found)))

(defun vask--match-column-one (limit)
  "Font-lock matcher for assembler text from the first column to its ;.
Labels, raw lines and comment lines are not such text; the text may run
over lines, and a ; in quotes ends it too."
  (let (found)
    (while (and (not found) (re-search-forward "^[^ \t\n\\!]" limit t))
      (let ((begin (match-beginning 0)))
        (goto-char begin)
        (if (looking-at "[[:alnum:]$_]*:")
            (forward-line 1)
          (let ((end nil))
            (while (and (not end) (search-forward ";" nil 'move))
              (unless (or (nth 4 (save-excursion (syntax-ppss (1- (point)))))
                          (eq (char-after (line-beginning-position)) ?!))
                (setq end (point))))
            (setq end (or end (point-max)))
            (put-text-property begin end 'font-lock-multiline t)
            (set-match-data (list begin end))
            (goto-char end)
            (setq found t)))))
    found))

(defun vask--quote-open-end ()
  "The end of the quote opened by the character before point.
That is its partner on the line, else the line end."
  (save-excursion
    (if (search-forward (string (char-before)) (line-end-position) t)
        (1- (point))
      (line-end-position))))

(defconst vask--registers
  "\\_<\\(?:e?\\(?:[abcd]x\\|si\\|di\\|bp\\|sp\\)\\|[abcd][lh]\\|[cdefgs]s\\)\\_>"
  "The 8086 to 386 registers.")

(defconst vask--numbers
  (concat "\\_<\\(?:[0-9][0-9a-f]*h\\|0x[0-9a-f]+\\|[01]+[by]\\|0b[01]+"
          "\\|[0-7]+[oq]\\|[0-9]+d?\\)\\_>")
  "Numbers in the forms of the assemblers.")

(defconst vask--loop-close "\\(?:\\.\\|-\\.\\|-==\\|-<>\\|\\?==\\)"
  "What may follow a } to jump back to the block's top, besides a condition.")

(defvar vask-font-lock-keywords
  `(("^!.*$" (0 'vask-raw-line t))
    ("^\\([[:alnum:]$_]*\\):" 1 font-lock-function-name-face)
    ;; Over the strings and comments in it too, and over the lines it runs on.
    (vask--match-column-one 0 font-lock-preprocessor-face append)
    (,(vask--at-statement-start "['\"][ \t]*[-+*/]")
     (0 (progn (goto-char (1+ (match-beginning 0))) 'font-lock-builtin-face) t)
     ("\\\\" (vask--quote-open-end) nil (0 'font-lock-warning-face t)))
    (,(concat "\\.\\{0,2\\}}\\(?:" vask--loop-close "\\|" vask--condition "\\)?"
              "\\(?:[ \t]*,[ \t]*\\.\\{0,2\\}\\(?:" vask--condition "\\|\\?<>\\)?[ \t]*{\\)?")
     . font-lock-keyword-face)
    (,(vask--at-statement-start (concat "\\(?:\\.?" vask--condition "\\|\\?<>\\)[ \t]*{"))
     . font-lock-keyword-face)
    ("{" . font-lock-keyword-face)
    (,(vask--at-statement-start
       (concat "\\(\\.\\.?\\|-\\.\\|-==\\|-<>\\|\\?==\\|\\.?" vask--condition "\\)[ \t]*"
               "\\(?:\\([0-9]\\)\\|\\([[:alnum:]][[:alnum:]_$:]*\\)\\)?[ \t]*;"))
     (1 font-lock-keyword-face) (2 font-lock-constant-face nil t) (3 font-lock-constant-face nil t))
    (,(vask--at-statement-start "\\(=\\.\\|!?\\.=\\)\\|\\(!\\)[ \t]*[[:alnum:](\\[]")
     (1 font-lock-keyword-face nil t) (2 font-lock-keyword-face nil t))
    (,(vask--at-statement-start "\\(<>\\|==\\)[ \t]*[*@]") 1 font-lock-builtin-face)
    (,(vask--at-statement-start "\\?+") . font-lock-builtin-face)
    ("=\\?+" . font-lock-builtin-face)
    ("\\[\\([-+]+\\)[[:alnum:]]" 1 font-lock-builtin-face)
    ("\\([-+]+\\)\\]" 1 font-lock-builtin-face)
    (,vask--registers . font-lock-variable-name-face)
    (,vask--numbers . font-lock-constant-face)
    ("[-+*/=<>&|^!.~%@?,:]" . font-lock-builtin-face))
  "Highlighting of the notation, first come first served.")

(defvar vask-mode-syntax-table
  (let ((table (make-syntax-table)))
    (modify-syntax-entry ?\\ "<" table)
    (modify-syntax-entry ?\n ">" table)
    (modify-syntax-entry ?' "\"" table)
    (modify-syntax-entry ?\" "\"" table)
    (modify-syntax-entry ?_ "_" table)
    (modify-syntax-entry ?$ "_" table)
    (dolist (c (string-to-list "+-*/=<>&|^!.~%@?,:;"))
      (modify-syntax-entry c "." table))
    table)
  "Syntax of the notation: backslash comments, quotes of both kinds.")

(defun vask--adjust-quote-p (pos)
  "Whether the quote at POS begins a statement, as in '+; and \"*16;."
  (and (vask--statement-start-p pos)
       (save-excursion (goto-char (1+ pos)) (looking-at "[ \t]*[-+*/]"))))

(defun vask--propertize-line ()
  "Give the line at point the comments and strings that vask sees in it.
A raw line has none.  Elsewhere quotes pair within the line only: one left
open protects the rest of the line and ends there; a quote that begins a
statement is an operator, yet keeps its backslashes from starting comments."
  (let ((eol (line-end-position))
        (punctuation (string-to-syntax "."))
        open open-pos adjust)
    (if (eq (char-after) ?!)
        (while (re-search-forward "[\\'\"]" eol t)
          (put-text-property (match-beginning 0) (point) 'syntax-table punctuation))
      (catch 'comment
        (while (< (point) eol)
          (let ((c (char-after)))
            (cond (open
                   (cond ((eq c open) (setq open nil))
                         ((and adjust (eq c ?\\))
                          (put-text-property (point) (1+ (point)) 'syntax-table punctuation))))
                  ((eq c ?\\) (throw 'comment nil))
                  ((memq c '(?' ?\"))
                   (setq open c open-pos (point) adjust (vask--adjust-quote-p (point)))
                   (when adjust
                     (put-text-property (point) (1+ (point)) 'syntax-table punctuation)))))
          (forward-char 1)))
      (when (and open (not adjust))
        (let ((fence (string-to-syntax "|")))
          (put-text-property open-pos (1+ open-pos) 'syntax-table fence)
          (when (< eol (point-max))
            (put-text-property eol (1+ eol) 'syntax-table fence)))))))

(defun vask--syntax-propertize (start end)
  "Mark the raw lines and quotes between START and END, a line at a time."
  (goto-char start)
  (beginning-of-line)
  (while (< (point) end)
    (vask--propertize-line)
    (forward-line 1)))

(defun vask--default-form-file ()
  "The source named on the input: line of the run whose error is at point.
Found as vask would find it: as named, else the file of that directory
whose name matches ignoring case."
  (save-match-data
    (save-excursion
      (let ((name (and (or (re-search-backward "^input: +\\(.+\\)$" nil t)
                           (re-search-forward "^input: +\\(.+\\)$" nil t))
                       (match-string-no-properties 1))))
	(when name
          (let* ((dir (file-name-directory name))
		 (base (downcase (file-name-nondirectory name)))
		 (same (and (not (file-exists-p name))
                            (seq-find (lambda (f) (string= (downcase f) base))
                                      (directory-files (or dir default-directory))))))
            (if same (concat dir same) name)))))))

(defconst vask-compilation-errors
  '((vask-gnu "^\\([^ \n:][^\n:]*\\):\\([0-9]+\\): error [0-9a-f]\\{2\\}: " 1 2)
    (vask-vc "^\\([^ \n(][^\n(]*\\)(\\([0-9]+\\)) : error [0-9a-f]\\{2\\}: " 1 2)
    (vask-gnu-file "^\\([^ \n:][^\n:]*\\): error [0-9a-f]\\{2\\}: " 1)
    (vask "^error [0-9a-f]\\{2\\}: .* at or near line \\([0-9]+\\)$" vask--default-form-file 1)
    (vask-gnu-warning "^\\([^ \n:][^\n:]*\\):\\([0-9]+\\): warning: " 1 2 nil 1)
    (vask-vc-warning "^\\([^ \n(][^\n(]*\\)(\\([0-9]+\\)) : warning: " 1 2 nil 1)
    (vask-warning "^warning: .* at line \\([0-9]+\\)$" vask--default-form-file 1 nil 1)
    (vask-gnu-werror "^\\([^ \n:][^\n:]*\\):\\([0-9]+\\): error: .* \\[-Werror\\]$" 1 2)
    (vask-vc-werror "^\\([^ \n(][^\n(]*\\)(\\([0-9]+\\)) : error: .* \\[-Werror\\]$" 1 2)
    (vask-werror "^error: .* at line \\([0-9]+\\) \\[-Werror\\]$" vask--default-form-file 1))
  "vask's console lines that name a place in the source, in the order tried.
Errors: -X gnu with a line, -X vc, -X gnu without a line (which would take
a -X vc line for one without a line), and the default form; then the
warnings of -W, type warning, in the -X gnu, -X vc and default forms; then
the warning that ends a run under -Werror, an error, in the three forms.")

(dolist (entry vask-compilation-errors)
  (setf (alist-get (car entry) compilation-error-regexp-alist-alist) (cdr entry)))

(defun vask--compilation-rules-first ()
  "Put vask's rules first in `compilation-error-regexp-alist'.
The first rule that matches a line decides what it is, and other modes put
theirs in front: `verilog-mode', loaded for a .v file, does so when a
compilation starts, and its rules take vask's warnings for errors."
  (dolist (name (reverse (mapcar #'car vask-compilation-errors)))
    (setq compilation-error-regexp-alist
          (cons name (remq name compilation-error-regexp-alist)))))

(vask--compilation-rules-first)

;;;###autoload
(define-derived-mode vask-mode prog-mode "vask"
  "Major mode for sources in the vask operator notation for x86 code.
\\<vask-mode-map>Comments begin with a backslash; \\[compile] translates the file
with vask -W -X gnu, and \\[next-error] goes to its errors and warnings."
  (setq-local comment-start "\\ ")
  (setq-local comment-start-skip "\\\\+[ \t]*")
  (setq-local comment-end "")
  (setq-local font-lock-defaults '(vask-font-lock-keywords nil t))
  (setq-local font-lock-multiline t)
  (setq-local syntax-propertize-function #'vask--syntax-propertize)
  ;; First now, and again after the other hooks of each compilation.
  (vask--compilation-rules-first)
  (add-hook 'compilation-mode-hook #'vask--compilation-rules-first 90)
  (setq-local compile-command
              (concat "vask -W -X gnu "
                      (shell-quote-argument (file-name-nondirectory (or buffer-file-name ""))))))

(provide 'vask-mode)

;;; vask-mode.el ends here
