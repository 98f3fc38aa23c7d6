#!/usr/bin/env bash
# Sourced by test.sh: makes sure a CUPS server runs with a cups-pdf queue for the printer's
# tests, and defines stop_cups_pdf_queue, which stops the server and removes the queue only
# when this script started or added them.
cups_pdf_queue=RokuvanePDF
cups_started_pid=""
cups_added_queue=""

stop_cups_pdf_queue() {
  if [ -n "$cups_added_queue" ]; then
    lpadmin -x "$cups_added_queue" 2>/dev/null || true
    cups_added_queue=""
  fi
  if [ -n "$cups_started_pid" ]; then
    kill "$cups_started_pid" 2>/dev/null || true
    wait "$cups_started_pid" 2>/dev/null || true
    cups_started_pid=""
  fi
}

cups_scheduler_running() {
  lpstat -r 2>/dev/null | grep -q "is running"
}

if ! cups_scheduler_running; then
  # In the foreground of a background job, so that its pid is the server's own.
  cupsd -f &
  cups_started_pid=$!
  for _ in $(seq 1 50); do
    cups_scheduler_running && break
    sleep 0.2
  done
  if ! cups_scheduler_running; then
    echo "cupsd did not start" >&2
    stop_cups_pdf_queue
    exit 1
  fi
fi

if ! lpstat -v "$cups_pdf_queue" >/dev/null 2>&1; then
  ppd=$(lpinfo -m | awk '/CUPS-PDF_opt\.ppd/ {print $1; exit}')
  [ -n "$ppd" ] || ppd=$(lpinfo -m | awk '/CUPS-PDF.*\.ppd/ {print $1; exit}')
  if [ -z "$ppd" ]; then
    echo "no cups-pdf driver found (printer-driver-cups-pdf)" >&2
    stop_cups_pdf_queue
    exit 1
  fi
  lpadmin -p "$cups_pdf_queue" -E -v cups-pdf:/ -m "$ppd" 2>&1 | grep -v "deprecated" >&2 || true
  cups_added_queue=$cups_pdf_queue
fi
if ! lpstat -v "$cups_pdf_queue" >/dev/null 2>&1; then
  echo "the cups-pdf queue $cups_pdf_queue could not be added" >&2
  stop_cups_pdf_queue
  exit 1
fi
